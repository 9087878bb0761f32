/*
 * Reads the files one after another through readMapInput and turns the notes it leaves, and the
 * fatal stop it may throw, into diagnostic lines on the buffered output. Notes and stop are made
 * anew for each file; only the exit status carries over.
 */
#include "check_command.h"

#include <algorithm>

#include "fatal.h"
#include "map_inputs.h"
#include "parse.h"

namespace {

void appendDiagnostic(std::string& out, const std::string& name, int64_t line, int64_t column,
                      std::string_view kind, std::string_view text) {
  out += name;
  // A line of 0 or less leaves the place out: "NAME: error: TEXT".
  if (line > 0) {
    out += ':' + std::to_string(line) + ':' + std::to_string(column);
  }
  out += ": ";
  out += kind;
  out += ": ";
  out += text;
  out += '\n';
}

}  // namespace

int checkMaps(const std::vector<std::string>& files, BufferedOutput& out) {
  int status = 0;
  for (const std::string& file : files) {
    const std::string name = shownName(file);
    ReadNotes notes;
    bool failed = false;
    FatalStopError stop;
    try {
      (void)readMapInput(file, &notes);
    } catch (FatalStopError& caught) {
      failed = true;
      stop = std::move(caught);
    }
    // In file order, whatever order the reader found them in.
    std::stable_sort(notes.begin(), notes.end(), [](const ReadNote& a, const ReadNote& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    // Notes gathered before a stop are still written, ahead of its error.
    for (const ReadNote& note : notes)
      appendDiagnostic(out.text(), name, note.line, note.column, "warning", note.text);
    // max keeps an earlier file's error status from falling back to 1.
    if (!notes.empty()) status = std::max(status, 1);
    if (failed) {
      // The diagnostic's own place says where; the message follows it alone.
      appendDiagnostic(out.text(), name, stop.line, 1, "error", stop.message);
      status = kFatalExitStatus;
    }
    out.flushIfFull();
  }
  out.flush();
  return status;
}
