/*
 * Binds fmt's options to one request and hands it to formatMaps, whose result is the exit status.
 * Parsing writes straight into the object's members, settle then turns the format's text into the
 * request's github flag, and run passes the request on. That order matters: until settle has run,
 * the github flag is false whatever --format said.
 */
#include "fmt/fmt_options.h"

#include <string>
#include <vector>

#include "cli/common_options.h"
#include "cli/option_checks.h"
#include "fmt/fmt_command.h"

namespace pondmap::fmt {

namespace {

using cli::MapOptions;

class Fmt : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& maps) override {
    CLI::App* fmt = app.add_subcommand(
        "fmt", "Each map in its canonical form: exactly what ponddist reads, said plainly");
    fmt->footer(
        "The counts as read, single spaces, LF line ends, numbers without a + or leading zeros, no blank "
        "lines\n"
        "after the last vertex: ponddist gives the same output for it, and formatting it again changes "
        "nothing.\n"
        "A map read leniently (a value read otherwise than written, fields or text dropped, lines made up),\n"
        "or one that check calls an error under the project's settings, is left as it is, with a message\n"
        "saying why (also with --quiet) and exit status 2: its canonical form would say what the file does\n"
        "not. pondmap check says where, and check --fix mends it.\n\n"
        "Examples:\n"
        "  pondmap fmt lakes.map                 the canonical form, to standard output\n"
        "  pondmap fmt -i maps/*.map             each file rewritten\n"
        "  pondmap fmt --check --format github maps/");
    // The parser keeps references to the members bound here, so this object must outlive the
    // parsing. With --check as well, -i writes nothing: formatOne returns from its check branch
    // before the rewrite, though formatMaps still refuses standard input.
    fmt->add_flag(
        "-i,--in-place", request_.inPlace,
        "Rewrite each file, whole or not at all (its mode kept); a file with an error, or read leniently, is "
        "left as it is");
    fmt->add_flag("--check", request_.check,
                  "Write nothing; name each file that is not canonical, and exit with 1");
    // Combined by "or" with each map's project setting in formatMaps, so the flag can add quiet
    // but not take it away.
    fmt->add_flag("-q,--quiet", request_.quiet, "Do not say which blank lines were dropped");
    fmt->add_option("--format", format_,
                    "How --check names a file that is not canonical: text (on standard error) or github "
                    "(GitHub Actions annotations on standard output)")
        ->check(cli::oneOf({"text", "github"}))
        ->type_name("FORMAT")
        ->capture_default_str();
    cli::addProjectOptions(fmt, request_.project);
    cli::addMapInputs(fmt, maps, false);
    return fmt;
  }

  void settle(const CLI::App& /*command*/, const MapOptions& /*maps*/) override {
    request_.github = format_ == "github";
    // formatOne makes annotations only under --check, so without it the format would have no
    // effect; it is refused instead of ignored.
    if (request_.github && !request_.check)
      throw CLI::ValidationError("--format", "github is for --check only");
  }

  int run(const MapOptions& /*maps*/, const std::vector<std::string>& files, BufferedOutput& out,
          Report& report) override {
    return formatMaps(files, request_, out, report);
  }

 private:
  FmtRequest request_;
  std::string format_ = "text";
};

}  // namespace

std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Fmt>(); }

}  // namespace pondmap::fmt
