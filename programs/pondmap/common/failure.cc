/*
 * Turns the reader's stop into a PondmapFailure without column, rule or errno.
 */
#include "common/failure.h"

#include "lib/fatal.h"

namespace pondmap {

PondmapFailure failureOf(const FatalStopError& stop) {
  return PondmapFailure(stop.placedText(), FailurePlace{stop.file, stop.placeLine(), 0});
}

}  // namespace pondmap
