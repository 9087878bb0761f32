/*
 * Collects text in a buffer and sends it to a sink, a file or standard output, each write going
 * through writeOut().
 */
#include "common/text_output.h"

#include <unistd.h>

#include <cstring>

#include "common/failure.h"
#include "lib/output.h"

namespace pondmap {

namespace {

void writeOrThrow(std::string_view bytes) {
  if (const int error = writeAll(STDOUT_FILENO, bytes)) {
    throw PondmapFailure(std::string("write error: ") + std::strerror(error), error);
  }
}

}  // namespace

void BufferedOutput::writeOut(std::string_view bytes) {
  // A sink takes precedence over a file.
  if (sink_) return sink_(bytes);
  if (file_) return file_->addContent(bytes);
  writeOrThrow(bytes);
}

void BufferedOutput::flush() {
  // Cleared only once the write has returned: if it throws, the text stays collected.
  writeOut(text_);
  text_.clear();
}

void BufferedOutput::writePiece(std::string_view piece) {
  flush();
  writeOut(piece);
}

void BufferedOutput::sendTo(const std::string& path) {
  if (path != "-") file_ = std::make_unique<OutputFile>(path);
}

void BufferedOutput::finish() {
  flush();
  if (file_) file_->commit();
  // Later writes go to standard output again, unless a sink is set.
  file_.reset();
}

}  // namespace pondmap
