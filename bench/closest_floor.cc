// The floor of pondmap closest: read a map as pondmap reads it, then form
// every pair's integer cross product in the same vectorised loop and sum
// them, which is all the work the search cannot avoid. Prints the sum.
//   closest_floor FILE
#include <cstdint>
#include <cstdio>

#include "lib/cross_products.h"
#include "lib/fatal.h"
#include "lib/parse.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    (void)std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const Map map = parseMap(argv[1]);
  const VertexColumns columns = columnsOf(map.ponds);
  int64_t sum = 0;
  for (const Path& path : map.paths) sum += sumOfCrossProducts(columns, directionOf(path));
  (void)std::printf("%lld\n", static_cast<long long>(sum));
  return 0;
}
