/*
 * Answers the playground page by running the commands' code over maps held in memory and keeping
 * what it writes in one static result. Each exported function other than the four getters hands a
 * lambda to run, which empties that result, calls the lambda and turns exceptions into a message
 * and a status. Output arrives either as one whole string or in pieces through a sink, while
 * report adds messages to the error text as they come. Because the result is shared, the page must
 * copy what it needs before it makes another call.
 */
#include "wasm/playground_api.h"

#include <emscripten/emscripten.h>

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_fixes.h"
#include "check/check_json.h"
#include "check/check_rules.h"
#include "closest/closest_command.h"
#include "common/canonical_text.h"
#include "common/check_diagnostics.h"
#include "common/map_inputs.h"
#include "common/progress.h"
#include "common/text_output.h"
#include "draw/draw_command.h"
#include "export/text_formats.h"
#include "fmt/fmt_command.h"
#include "lib/fatal.h"
#include "lib/formats/json_writer.h"
#include "lib/quote.h"
#include "pairs/pairs_command.h"
#include "programs/ponddist/report.h"

namespace {

// Holds the text of both streams; the exit status is not kept here but travels back as run's
// return value.
struct Result {
  std::string out, err;
};

Result last;

// What the work says besides its output, handed back beside it in the
// command line's words, for the page to show.
class ResultReport final : public pondmap::Report {
 public:
  // Appends, so several messages in one call stay in the order they were said, ahead of any
  // message run adds when the work stops.
  void say(pondmap::SaidKind kind, std::string_view text) override {
    last.err += pondmap::commandLineLineOf(kind, text);
  }
};
ResultReport report;

// The maps a call is given, to be read as a command reads its files: a
// map that cannot be read ends the call with the reader's message.
pondmap::MapInputs inputsOf(const char* const* bytes, const size_t* sizes, const char* const* names,
                            size_t amount) {
  // The two lists run in parallel: files[i] names contents[i]. With amount 0 both stay empty.
  std::vector<std::string> files;
  std::vector<std::string_view> contents;
  for (size_t i = 0; i < amount; ++i) {
    files.emplace_back(names[i]);
    // Names are copied up to their terminating null, but the bytes are only viewed, with their
    // length given, so they may hold null bytes. The caller's buffers must stay alive until the
    // maps have been read.
    contents.emplace_back(bytes[i], sizes[i]);
  }
  return {std::move(files), std::move(contents), false, report};
}

// A command's output, into the call's result.
void collectInto(pondmap::BufferedOutput& out) {
  // The lambda captures nothing: last is static, so the sink stays usable after this function
  // returns. Each piece is copied into last.out at once.
  out.sendTo([](std::string_view piece) { last.out.append(piece); });
}

// Runs `work` (which fills `last.out`) as the command line's `program`
// would: a stop of the reader, or running out of memory, is its message on
// standard error with status 2, and nothing on standard output. Nothing is
// thrown to JavaScript.
int run(std::string_view program, const std::function<int()>& work) {
  // Starts each call from empty, which also ends the life of pointers handed out for the previous
  // one.
  last = {};
  try {
    // A status returned normally skips the clearing below, so work that returns kFatalExitStatus
    // itself must leave last.out empty.
    return work();
  } catch (const FatalStopError& stop) {
    // ponddist's report names the line it was after; pondmap, the line the
    // problem is on.
    const bool ponddist = std::string_view(program) == "panic: ";
    last.err += std::string(program) + (ponddist ? stop.text() : stop.placedText()) + "\n";
  } catch (const std::bad_alloc&) {
    // Must stand before the std::exception handler, which would otherwise catch bad_alloc too and
    // print the library's what() text.
    last.err += std::string(program) + "out of memory\n";
  } catch (const std::exception& failure) {
    last.err += std::string(program) + failure.what() + "\n";
  }
  // Work that writes in pieces may have left part of its output here before it threw.
  last.out.clear();
  return kFatalExitStatus;
}

// check --fix's mends of a map; where they would still leave a map ponddist
// stops on, nothing, and check --fix's message as the call's error.
std::optional<pondmap::check::FixedMap> mendsOf(std::string_view bytes, const char* name) {
  pondmap::check::FixedMap fixed = pondmap::check::fixMap(bytes);
  if (std::optional<std::string> notMended =
          pondmap::check::notMendedMessage(fixed, pondmap::shownName(name))) {
    // Assigning loses nothing: run has just emptied last.err, and fixMap is not given report.
    last.err = pondmap::commandLineLineOf(pondmap::SaidKind::kFailure, *notMended);
    return std::nullopt;
  }
  return fixed;
}

// Writes the mends in the order of fixes, so a mend's place in the array, from 0, is the index
// pondmap_check_mend takes.
void appendMendsJson(std::string& out, const std::vector<pondmap::check::Fix>& fixes) {
  JsonWriter json(out);
  json.beginObject();
  json.key("mends");
  json.beginArray();
  for (const pondmap::check::Fix& fix : fixes) {
    json.beginObject();
    json.key("line");
    json.integer(fix.line);
    json.key("what");
    json.string(fix.what);
    json.key("rules");
    json.beginArray();
    for (const std::string& rule : fix.rules) json.string(rule);
    json.endArray();
    json.key("findingLine");
    json.integer(fix.findingLine);
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace

extern "C" {

// The getters bypass run, so reading one leaves the result as it is. EMSCRIPTEN_KEEPALIVE keeps a
// function that no C++ code calls in the build, exported to JavaScript.
EMSCRIPTEN_KEEPALIVE const char* pondmap_out() { return last.out.data(); }
EMSCRIPTEN_KEEPALIVE size_t pondmap_out_size() { return last.out.size(); }
EMSCRIPTEN_KEEPALIVE const char* pondmap_err() { return last.err.data(); }
EMSCRIPTEN_KEEPALIVE size_t pondmap_err_size() { return last.err.size(); }

EMSCRIPTEN_KEEPALIVE int pondmap_report(const char* const* bytes, const size_t* sizes,
                                        const char* const* names, size_t amount) {
  // ponddist's first line on standard error: its call report after it
  // names the command line's own calls.
  return run("panic: ", [&] {
    std::vector<Map> maps;
    // readAll finishes before the loop starts, so a map that stops the reader does so before
    // anything is printed.
    for (pondmap::MapInput& input : inputsOf(bytes, sizes, names, amount).readAll())
      maps.push_back(std::move(input.map));
    const WritePiece append = [](std::string_view piece) { last.out.append(piece); };
    printMaps(maps, append);
    // printTrace runs first, as the argument, so its text comes before the result computed from
    // its return value.
    printResult(printTrace(maps, append), append);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_fmt(const char* bytes, size_t size, const char* name) {
  return run("pondmap: ", [&] {
    last.out = pondmap::fmt::formattedBytes({bytes, size}, name, {}, report);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_check_json(const char* bytes, size_t size, const char* name) {
  return run("pondmap: ", [&] {
    const std::vector<pondmap::check::FileDiagnostics> files{
        pondmap::check::diagnoseBytes({bytes, size}, name, {})};
    pondmap::check::appendCheckJson(last.out, files);
    // A status other than 0 can come with a full JSON document, since run keeps last.out when the
    // work returns.
    return pondmap::check::exitStatusOf(files);
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_check_fix(const char* bytes, size_t size, const char* name) {
  return run("pondmap: ", [&] {
    std::optional<pondmap::check::FixedMap> fixed = mendsOf({bytes, size}, name);
    if (!fixed) return kFatalExitStatus;
    last.out = std::move(fixed->bytes);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_check_mends(const char* bytes, size_t size, const char* name) {
  return run("pondmap: ", [&] {
    const std::optional<pondmap::check::FixedMap> fixed = mendsOf({bytes, size}, name);
    if (!fixed) return kFatalExitStatus;
    appendMendsJson(last.out, fixed->fixes);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_check_mend(const char* bytes, size_t size, const char* name, size_t index) {
  return run("pondmap: ", [&] {
    const std::optional<pondmap::check::FixedMap> fixed = mendsOf({bytes, size}, name);
    if (!fixed) return kFatalExitStatus;
    // Indexes count from 0: with 3 mends, 0 to 2 are accepted and 3 gives "no mend 3 (3 mends)".
    // With no mends every index is refused.
    if (index >= fixed->fixes.size()) {
      last.err = "pondmap: " + pondmap::shownName(name) + ": no mend " + std::to_string(index) + " (" +
                 std::to_string(fixed->fixes.size()) + " mends)\n";
      return kFatalExitStatus;
    }
    // Applies the one edit to the bytes as given, not to the fully mended map, so the other
    // findings stay. The index fits only if the caller passes the same bytes it listed the mends
    // for.
    last.out = pondmap::check::withEdits({bytes, size}, {fixed->fixes[index].edit});
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_explain(const char* rule) {
  return run("pondmap: ", [&] {
    std::string_view name(rule);
    // "-Wtab-in-field" becomes "tab-in-field"; one prefix at most is removed, and the message
    // below quotes the name without it.
    if (name.starts_with("-W")) name.remove_prefix(2);
    last.out = pondmap::check::explainedText(name);
    // An empty text is how an unknown rule shows.
    if (!last.out.empty()) return 0;
    last.err = "pondmap: --explain: " + quoted(name) + " is no rule\n";
    return kFatalExitStatus;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_closest_json(const char* const* bytes, const size_t* sizes,
                                              const char* const* names, size_t amount) {
  return run("pondmap: ", [&] {
    pondmap::MapInputs maps = inputsOf(bytes, sizes, names, amount);
    pondmap::Progress progress(report, false, amount);
    pondmap::BufferedOutput out;
    collectInto(out);
    // Takes the inputs without readAll here; if reading stops after pieces were collected, run
    // discards them.
    pondmap::closest::writeClosest(maps, {.format = pondmap::closest::ClosestFormat::kJson}, progress, out);
    out.finish();
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_pairs_csv(const char* const* bytes, const size_t* sizes,
                                           const char* const* names, size_t amount) {
  return run("pondmap: ", [&] {
    const std::vector<pondmap::MapInput> inputs = inputsOf(bytes, sizes, names, amount).readAll();
    pondmap::Progress progress(report, false, amount);
    pondmap::BufferedOutput out;
    collectInto(out);
    pondmap::pairs::writePairs(inputs, {}, progress, out, report);
    out.finish();
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_geojson(const char* const* bytes, const size_t* sizes,
                                         const char* const* names, size_t amount) {
  return run("pondmap: ", [&] {
    namespace exporting = pondmap::export_;
    last.out =
        exporting::textDocumentOf(inputsOf(bytes, sizes, names, amount).readAll(),
                                  exporting::TextFormat::kGeoJson, exporting::defaultLayers(false), {});
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int pondmap_draw_svg(const char* const* bytes, const size_t* sizes,
                                          const char* const* names, size_t amount, int width) {
  return run("pondmap: ", [&] {
    pondmap::draw::DrawRequest request;
    request.width = width;
    last.out = pondmap::draw::drawMaps(inputsOf(bytes, sizes, names, amount).readAll(), request);
    return 0;
  });
}
}
