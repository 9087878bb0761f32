// Fuzz target: arbitrary bytes as what an editor sends the language server,
// read in pieces of every size. Whatever comes (broken headers, broken
// JSON, members of the wrong type, positions anywhere), the server must
// answer in valid frames of valid JSON and end at the end of its input.
//
// The first byte, where there is one, gives the bytes per read (0: as many
// as fit), so that messages split anywhere are explored. The corpus holds
// whole sessions to mutate from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "lsp/lsp_server.h"

// Nothing to set up (the replay's main calls it, as libFuzzer does).
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t perRead = data[0] == 0 ? size : data[0];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const pondmap::lsp::Streams streams{
      [&](char* buffer, size_t room) -> ssize_t {
        const size_t take = std::min({room, perRead, input.size()});
        std::memcpy(buffer, input.data(), take);
        input.remove_prefix(take);
        return static_cast<ssize_t>(take);
      },
      [](std::string_view bytes) {
        const size_t body = bytes.find("\r\n\r\n");
        if (body == std::string_view::npos || !nlohmann::json::accept(bytes.substr(body + 4))) std::abort();
        return true;
      },
      [](std::string_view /*line*/) {}};
  const int status = pondmap::lsp::serve(streams);
  if (status != 0 && status != 1) std::abort();
  return 0;
}
