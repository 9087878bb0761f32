/*
 * Puts the draw subcommand on the command line and carries its values through to a finished
 * picture. declare binds the options to members of Draw, settle turns the parsed words into a
 * DrawRequest and refuses what does not go together, and run draws the maps into one SVG and has
 * it rendered in the chosen format. The three have to come in that order on one object, since each
 * relies on what the one before left in its members.
 */
#include "draw/draw_options.h"

#include <string>
#include <vector>

#include "cli/common_options.h"
#include "cli/map_runs.h"
#include "cli/option_checks.h"
#include "cli/output_formats.h"
#include "common/output_target.h"
#include "draw/draw_command.h"
#include "draw/draw_settings.h"
#include "draw/render/picture_render.h"

namespace pondmap::draw {

namespace {

using cli::MapOptions;

// The formats: each with its files' extensions and its value; the first is the default.
const cli::FormatTable<PictureFormat> kFormats = {
    {{"svg", {".svg"}}, PictureFormat::kSvg},
    {{"png", {".png"}}, PictureFormat::kPng},
    {{"pdf", {".pdf"}}, PictureFormat::kPdf},
    {{"html", {".html", ".htm"}}, PictureFormat::kHtml},
};

// CLI11 writes parsed values through references to these members, so the object has to outlive the
// parsing and stay where it is.
class Draw : public cli::Subcommand {
 public:
  CLI::App* declare(CLI::App& app, MapOptions& maps) override {
    CLI::App* draw = app.add_subcommand("draw", "One picture of every map, with the closest pair marked");
    draw->footer(
        "One panel per map: the paths with the infinite lines ponddist measures to, the ponds with their\n"
        "vertices coloured by distance, every path and pond numbered, and the closest pair with its\n"
        "perpendicular, on top. No text over another at any size. Safe to open in a browser whatever the\n"
        "file names: no script, no external reference.\n\n"
        "Examples:\n"
        "  pondmap draw -o lakes.svg lakes.map\n"
        "  pondmap draw --width 1280 --title Survey -o survey.png maps/");
    cli::addOutput(draw, maps, "the picture");
    cli::addFormat(draw, format_,
                   "svg, png, pdf or html (a page to zoom in); none to a terminal but with -o -",
                   kFormats.formats());
    draw->add_option("--dpi", dpi_, "Dots per inch of a PNG (96: a picture pixel a pixel)")
        ->type_name("N")
        ->transform(cli::wholeNumberIn(24, 2400, "dots per inch"))
        ->capture_default_str();
    declarePictureOptions(draw);
    cli::addMapInputs(draw, maps, true);
    return draw;
  }

  void settle(const CLI::App& command, const MapOptions& maps) override {
    // Comes first, because the checks below go by the format in effect; the output file's name has
    // a say in it, not just --format.
    format_ = kFormats.chosen(format_, maps.outputFile);
    // Goes by whether the option was given, not by its value: --dpi 96 for an SVG is refused too,
    // though 96 is the default.
    if (command.get_option("--dpi")->count() > 0 && format_ != "png")
      throw CLI::ValidationError("--dpi", "only a PNG has dots per inch; the format is " + format_);
    refuseTerminal(command, maps);
    request_.width = width_;
    // 0 passes through as the sign to choose the columns; the option itself takes no number below
    // 1.
    request_.columns = static_cast<size_t>(columns_);
    // The option's check lets only words of kScaleWords through, so a word found here has a scale;
    // without one the request keeps its initial value.
    if (!scale_.empty()) request_.scale = scaleNamed(scale_);
    if (!colourScale_.empty()) request_.logScale = logScaleNamed(colourScale_);
    request_.lines = !noLines_;
    request_.legend = legend_ == "shown";
  }

  int run(const MapOptions& maps, const std::vector<std::string>& files, BufferedOutput& out,
          Report& report) override {
    return cli::runOnAllMaps(
        maps, files, cli::Writing::kWhenDone, report,
        [this, &out](const std::vector<MapInput>& inputs, Progress& /*progress*/) {
          // drawMaps gives SVG whatever the format; the conversion comes after it, and dpi_ goes
          // along even where it is only the default.
          out.writePiece(renderedPicture(drawMaps(inputs, request_), kFormats.valueOf(format_), dpi_));
        });
  }

 private:
  // What the picture shows, and how.
  void declarePictureOptions(CLI::App* draw) {
    draw->add_option("--width", width_, "Width of the picture in pixels, a whole number")
        ->type_name("PX")
        ->transform(cli::wholeNumberIn(kWidthPixels.low, kWidthPixels.high, "pixels"))
        ->capture_default_str();
    // No default is captured for the help, as the 0 that columns_ starts with lies outside the
    // range the option takes.
    draw->add_option("--columns", columns_,
                     "Panels in a row (default: what makes the picture about square); never so many that a\n"
                     "panel gets narrower than its texts need")
        ->type_name("N")
        ->transform(cli::wholeNumberIn(kColumnsInARow.low, kColumnsInARow.high, "columns"));
    draw->add_option("--scale", scale_,
                     "shared: one colour scale for every panel (the default for more than one map);\n"
                     "panel: a scale for each")
        ->type_name("shared|panel")
        ->check(cli::oneOf(wordsOf(kScaleWords)));
    draw->add_option("--color-scale", colourScale_,
                     "Colour by the distance or its logarithm (log where they span over two decades)")
        ->type_name("linear|log")
        ->check(cli::oneOf(wordsOf(kColourScaleWords)));
    draw->add_flag("--no-lines", noLines_, "Leave out the dashed lines through the paths");
    draw->add_option(
            "--legend", legend_,
            "shown: the colour scale's legend under the panels, or in each with --scale panel; none: "
            "no legend")
        ->type_name("shown|none")
        ->check(cli::oneOf({"shown", "none"}))
        ->capture_default_str();
    // Read straight into the request, so settle has nothing to copy.
    draw->add_option("--title", request_.title, "A heading over the picture, also its title in a browser")
        ->type_name("TEXT");
  }

  // No picture onto a terminal, where its bytes would only scramble the
  // screen (as gzip refuses), unless -o - asks for SVG there.
  void refuseTerminal(const CLI::App& command, const MapOptions& maps) const {
    if (!cli::namesTerminal(maps.outputFile)) return;
    // These two are refused even with -o -, while SVG and HTML are text and get past the next test
    // once --output is given.
    if (format_ == "png" || format_ == "pdf") {
      const std::string name = format_ == "png" ? "PNG" : "PDF";
      throw CLI::ValidationError(
          "-o", "a " + name + " picture is not written to a terminal; give -o FILE, or redirect");
    }
    if (command.get_option("--output")->count() == 0) {
      throw CLI::ValidationError(
          "-o", std::string("standard output is a terminal; give -o FILE, or -o - to see the ") +
                    (format_ == "html" ? "HTML" : "SVG") + " there all the same");
    }
  }

  DrawRequest request_;
  std::string format_;  // empty where --format is not given
  int dpi_ = 96;        // for PNG
  int width_ = kDefaultWidth;
  int columns_ = 0;          // 0: chosen
  std::string scale_;        // empty: by the number of maps
  std::string colourScale_;  // empty: by the distances' span
  std::string legend_ = "shown";
  bool noLines_ = false;
};

}  // namespace

// A fresh Draw for each call, with its members at their defaults; the caller owns it.
std::unique_ptr<cli::Subcommand> subcommand() { return std::make_unique<Draw>(); }

}  // namespace pondmap::draw
