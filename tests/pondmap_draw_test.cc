// End-to-end tests that look at pondmap's pictures: each SVG is checked
// well-formed by xmllint; pondmap's own PNG (librsvg's rendering) must show
// the background, the closest pair's ring and the paths where the drawing's
// own transform puts them; its PDF is read by poppler's tools.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/map_inputs.h"
#include "draw/draw_command.h"
#include "draw/draw_style.h"
#include "draw/layout/panel_inset.h"
#include "lib/closest.h"
#include "lib/fatal.h"
#include "tool_run_test_util.h"

namespace pondmap::draw {
namespace {

const std::string kExamples = PONDDIST_EXAMPLES;
constexpr double kWidth = 960;

ToolRun runPondmap(const std::vector<std::string>& args, const std::string& workDir) {
  return runTool(PONDMAP_BINARY, args, workDir);
}

// Run a shell command line; true when it exits with status 0.
bool succeeds(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// ---- A PNG reader, enough for what cairo writes: 8-bit RGB or
// RGBA, not interlaced. ----

struct Image {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom

  std::array<int, 3> pixel(double x, double y) const {
    const auto column = static_cast<uint32_t>(std::floor(x)), row = static_cast<uint32_t>(std::floor(y));
    const size_t at = (size_t{row} * width + column) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
  }
};

uint32_t bigEndian(const std::string& bytes, size_t at) {
  return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(bytes[at + 3])};
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

Image decodePng(const std::string& bytes) {
  Image image;
  std::string compressed;
  int channels = 0;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = bigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (type == "IHDR") {
      image.width = bigEndian(bytes, at + 8), image.height = bigEndian(bytes, at + 12);
      EXPECT_EQ(bytes[at + 16], 8) << "bit depth";
      channels = bytes[at + 17] == 6 ? 4 : 3;
      EXPECT_EQ(bytes[at + 20], 0) << "interlaced";
    } else if (type == "IDAT") {
      compressed += bytes.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const size_t stride = size_t{image.width} * static_cast<size_t>(channels);
  std::vector<uint8_t> raw((stride + 1) * image.height);
  uLongf rawLength = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(compressed.data()),
                       compressed.size()),
            Z_OK);
  std::vector<uint8_t> previous(stride, 0), current(stride);
  image.rgba.resize(size_t{image.width} * image.height * 4);
  for (uint32_t row = 0; row < image.height; ++row) {
    const uint8_t* line = raw.data() + row * (stride + 1);
    const int filter = line[0];
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= static_cast<size_t>(channels) ? current[i - static_cast<size_t>(channels)] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<size_t>(channels) ? previous[i - static_cast<size_t>(channels)] : 0;
      const int predictors[] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
      current[i] = static_cast<uint8_t>(line[1 + i] + predictors[filter]);
    }
    for (uint32_t x = 0; x < image.width; ++x) {
      for (int k = 0; k < 4; ++k) {
        image.rgba[(size_t{row} * image.width + x) * 4 + static_cast<size_t>(k)] =
            k < channels ? current[x * static_cast<size_t>(channels) + static_cast<size_t>(k)] : 255;
      }
    }
    previous = current;
  }
  return image;
}

std::array<int, 3> colourOf(std::string_view hex) {
  return {std::stoi(std::string(hex.substr(1, 2)), nullptr, 16),
          std::stoi(std::string(hex.substr(3, 2)), nullptr, 16),
          std::stoi(std::string(hex.substr(5, 2)), nullptr, 16)};
}

// Within antialiasing's reach of the colour.
void expectColour(const Image& image, PlanePoint at, std::string_view hex, const std::string& what) {
  const std::array<int, 3> got = image.pixel(at.x, at.y), expected = colourOf(hex);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i], expected[i], 40) << what << " at (" << at.x << ", " << at.y << ")";
  }
}

// ---- The tests ----

TEST(PondmapDrawTest, EveryKindOfMapDrawsAWellFormedSafeDocument) {
  ScratchDir dir;
  writeFile(dir.file("empty.map"), "0\n0\n");
  writeFile(dir.file("one-point.map"), "0\n1\n1\n5 5\n");
  writeFile(dir.file("zero-length.map"), "2\n3 3 3 3\n0 0 9 1\n1\n2\n1 5\n3 3\n");
  writeFile(dir.file("collinear.map"), "1\n0 0 4 4\n1\n4\n1 1\n2 2\n3 3\n5 5\n");
  // The closest vertex on the point of a path of length zero: no foot.
  writeFile(dir.file("z2.map"), "2\n0 0 0 0\n1 1 2 2\n1\n1\n0 0\n");
  // A vertex on the line behind the path's start: its distance is a
  // rounding error's width above zero (the sine of pi), not zero.
  writeFile(dir.file("behind.map"), "1\n4 2 0 2\n1\n1\n5 2\n");
  writeFile(dir.file("largest.map"), generateMap(127, 127, 127));
  writeFile(dir.file("a<b&\"c'.map"), "1\n0 0 10 0\n1\n1\n3 4\n");
  const std::vector<std::vector<std::string>> pictures = {
      {kExamples + "/pond.map", kExamples + "/lake-district.map", kExamples + "/diagonal.map",
       kExamples + "/river-valley.map"},
      {"empty.map", "one-point.map", "zero-length.map", "collinear.map", "z2.map", "behind.map"},
      {"largest.map"},
      {"a<b&\"c'.map"},
  };
  for (const std::vector<std::string>& maps : pictures) {
    std::vector<std::string> args = {"draw", "-o", "picture.svg"};
    args.insert(args.end(), maps.begin(), maps.end());
    const ToolRun run = runPondmap(args, dir.path());
    ASSERT_EQ(run.exitStatus, 0) << maps[0] << ": " << run.err;
    EXPECT_TRUE(succeeds("xmllint --noout " + shellQuoted(dir.file("picture.svg")))) << maps[0];
    const std::string svg = readFile(dir.file("picture.svg"));
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos) << maps[0] << ": a number that is none";
    EXPECT_EQ(svg.find("inf"), std::string::npos) << maps[0] << ": a number that is none";
    EXPECT_EQ(svg.find("href"), std::string::npos);  // nothing fetched, nothing linked
    EXPECT_EQ(svg.find("http", svg.find("xmlns=") + 40), std::string::npos)
        << "only the namespace names a URL";
  }
  EXPECT_NE(readFile(dir.file("picture.svg")).find("map 0  a&lt;b&amp;&quot;c&apos;.map"), std::string::npos);
  EXPECT_LT(readFile(dir.file("picture.svg")).size(), 8u << 20);
}

// A title shows what tells its map apart: the base name, or as many folders
// more as set repeated base names apart; the whole name, where it is more,
// is its tooltip.
TEST(PondmapDrawTest, TitlesTellTheMapsApart) {
  ScratchDir dir;
  for (const char* folder : {"north", "north/2025", "south", "south/2025", "south/2026"})
    ASSERT_TRUE(succeeds("mkdir " + shellQuoted(dir.file(folder))));
  for (const char* name :
       {"north/2025/field.map", "south/2025/field.map", "south/2026/field.map", "south/mill.map"})
    writeFile(dir.file(name), "1\n0 0 10 0\n1\n1\n3 4\n");
  const ToolRun run = runPondmap(
      {"draw", "--title", "Fields <2025 & 2026>", "-o", "picture.svg", "north", "south"}, dir.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string svg = readFile(dir.file("picture.svg"));
  for (const char* title : {">map 0  north/2025/field.map</text>", ">map 1  south/2025/field.map</text>",
                            ">map 2  2026/field.map<title>south/2026/field.map</title>",
                            ">map 3  mill.map<title>south/mill.map</title>"})
    EXPECT_NE(svg.find(title), std::string::npos) << title;
  // The picture's own title, over the panels and for the browser's tab.
  EXPECT_NE(svg.find("<title>Fields &lt;2025 &amp; 2026&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.find("font-weight=\"bold\">Fields &lt;2025 &amp; 2026&gt;</text>"), std::string::npos);
}

// pondmap's own PNG, at 96 and 192 dots per inch: a picture unit is one
// pixel, or two.
TEST(PondmapDrawTest, RenderedPixelsSitWhereTheTransformPutsThem) {
  const std::vector<std::string> files = {"pond.map", "lake-district.map"};
  std::vector<MapInput> inputs;
  inputs.reserve(files.size());
  for (const std::string& file : files)
    inputs.push_back({file, readMapInput(std::string(kExamples).append("/").append(file))});
  const PanelGrid layout = layOutPicture(inputs, {kWidth, 0, std::nullopt, "", std::nullopt, true}).layout;

  ScratchDir dir;
  for (const int dpi : {96, 192}) {
    const double scale = dpi / 96.0;
    const ToolRun run = runPondmap({"draw", "--dpi", std::to_string(dpi), "-o", dir.file("picture.png"),
                                    "pond.map", "lake-district.map"},
                                   kExamples);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Image image = decodePng(readFile(dir.file("picture.png")));
    ASSERT_EQ(image.width, static_cast<uint32_t>(kWidth * scale));
    ASSERT_EQ(image.height, static_cast<uint32_t>(std::ceil(layout.height * scale)));
    const auto at = [scale](PlanePoint point) { return PlanePoint{point.x * scale, point.y * scale}; };

    expectColour(image, {1, 1}, kBackgroundColour, "background");
    expectColour(image, at({kWidth - 2, layout.height - 2}), kBackgroundColour, "background");
    for (size_t i = 0; i < inputs.size(); ++i) {
      const Map& map = inputs[i].map;
      const Panel& panel = layout.panels[i];
      const PairIndex pair = findClosest(map).measured.pair;
      const Coordinate& vertex = map.ponds[pair.pond].vertices[pair.vertex];
      const PlanePoint centre = panel.toPicture(static_cast<double>(vertex.x), static_cast<double>(vertex.y));
      expectColour(image, at({centre.x + kRingRadius, centre.y}), kClosestColour, files[i] + ": ring");
      expectColour(image, at({centre.x - kRingRadius, centre.y}), kClosestColour, files[i] + ": ring");
      const Path& path = map.paths[0];
      const PlanePoint middle = panel.toPicture(static_cast<double>(path.start.x + path.end.x) / 2,
                                                static_cast<double>(path.start.y + path.end.y) / 2);
      expectColour(image, at(middle), kPathColour, files[i] + ": path 0");
    }
  }
}

// A PNG is bounded by its pixels, not only by a side: this one would take
// 4 GB and minutes.
TEST(PondmapDrawTest, APngTooLargeToDrawIsRefused) {
  ScratchDir dir;
  const ToolRun run = runPondmap(
      {"draw", "--width", "20000", "--dpi", "150", "-o", dir.file("huge.png"), "pond.map"}, kExamples);
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("pixels, more than 100 million; give a smaller --dpi or --width"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("huge.png")));
}

// The same picture as a PDF, a page of its size in points, its texts as
// text.
TEST(PondmapDrawTest, APdfIsThePictureOnAPageOfItsSize) {
  ScratchDir dir;
  const ToolRun run =
      runPondmap({"draw", "--title", "Lakes, north", "-o", dir.file("lakes.pdf"), "pond.map"}, kExamples);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const ToolRun info = runTool("/usr/bin/pdfinfo", {dir.file("lakes.pdf")}, dir.path());
  ASSERT_EQ(info.exitStatus, 0) << info.err;
  EXPECT_NE(info.out.find("Page size:       720 x "), std::string::npos) << info.out;  // 960 px, 3/4 pt each
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  const ToolRun text = runTool("/usr/bin/pdftotext", {dir.file("lakes.pdf"), "-"}, dir.path());
  EXPECT_NE(text.out.find("Lakes, north"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("map 0 pond.map"), std::string::npos) << text.out;
}

// A picture's bytes would only scramble a terminal: PNG and PDF never go
// there, SVG only where -o - asks for it; elsewhere standard output takes
// them all.
TEST(PondmapDrawTest, PicturesKeepOffATerminal) {
  const auto onTerminal = [](const std::string& options) {
    return runTool("/usr/bin/script",
                   {"-qec", std::string(PONDMAP_BINARY) + " draw " + options + " pond.map", "/dev/null"},
                   kExamples);
  };
  const std::string kMore = "\r\nRun with --help for more information.\r\n";
  EXPECT_EQ(
      onTerminal("").out,
      "pondmap: -o: standard output is a terminal; give -o FILE, or -o - to see the SVG there all the same" +
          kMore);
  EXPECT_EQ(onTerminal("--format png -o -").out,
            "pondmap: -o: a PNG picture is not written to a terminal; give -o FILE, or redirect" + kMore);
  EXPECT_EQ(onTerminal("--format pdf").out,
            "pondmap: -o: a PDF picture is not written to a terminal; give -o FILE, or redirect" + kMore);
  EXPECT_EQ(onTerminal("-o /dev/stdout --format png").out,
            "pondmap: -o: a PNG picture is not written to a terminal; give -o FILE, or redirect" + kMore)
      << "a terminal under another name is one all the same";
  EXPECT_EQ(onTerminal("-o -").out.substr(0, 5), "<?xml");
  const ToolRun piped = runPondmap({"draw", "--format", "png", "pond.map"}, kExamples);
  EXPECT_EQ(piped.exitStatus, 0) << piped.err;
  EXPECT_EQ(piped.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t amount = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++amount;
  return amount;
}

// Distances over more than two decades are coloured by their logarithm,
// unless linear is asked for; the dashed lines can be left out; dots are
// 3.5 across their radius where vertices lie apart, smaller where they crowd;
// a tall picture repeats its legend on top.
TEST(PondmapDrawTest, ColoursLinesAndDotsAsAsked) {
  ScratchDir dir;
  writeFile(dir.file("spread.map"), "1\n-100 0 100 0\n1\n3\n0 1\n50 11\n-50 121\n");  // 1, 11, 121
  writeFile(dir.file("narrow.map"), "1\n-100 0 100 0\n1\n2\n0 20\n50 30\n");          // 20, 30
  writeFile(dir.file("dense.map"), generateMap(127, 127, 127));
  const auto draw = [&dir](const std::vector<std::string>& args) {
    std::vector<std::string> all = {"draw", "-o", "-"};
    all.insert(all.end(), args.begin(), args.end());
    const ToolRun run = runPondmap(all, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
  };
  const std::string spread = draw({"spread.map"});
  EXPECT_NE(spread.find("(logarithmic)"), std::string::npos);
  // 11 is the middle of 1 to 121 by their logarithms.
  EXPECT_NE(spread.find("fill=\"" + viridis(0.5) + "\""), std::string::npos);
  EXPECT_EQ(draw({"--color-scale", "linear", "spread.map"}).find("(logarithmic)"), std::string::npos);
  EXPECT_EQ(draw({"narrow.map"}).find("(logarithmic)"), std::string::npos);
  EXPECT_NE(draw({"--color-scale", "log", "narrow.map"}).find("(logarithmic)"), std::string::npos);
  EXPECT_NE(spread.find("stroke-dasharray"), std::string::npos);
  EXPECT_EQ(draw({"--no-lines", "spread.map"}).find("stroke-dasharray"), std::string::npos);
  EXPECT_NE(spread.find("r=\"3.5\""), std::string::npos);
  EXPECT_EQ(spread.find("r=\"1.5\""), std::string::npos);
  EXPECT_EQ(occurrences(draw({"dense.map"}), "r=\"1.5\""), 127u * 127u);
  // A picture taller than two screens shows its legend above the panels too.
  std::vector<std::string> many(40, "spread.map");
  EXPECT_EQ(occurrences(draw(many), "fill=\"url(#scale)\""), 2u);
  EXPECT_EQ(occurrences(draw({"spread.map", "narrow.map"}), "fill=\"url(#scale)\""), 1u);
}

// The picture's height, from its svg element.
double pictureHeight(const std::string& svg) {
  const size_t at = svg.find(" height=\"");
  return at == std::string::npos ? 0 : std::stod(svg.substr(at + 9));
}

// --legend none leaves out the colour scale, shared or each panel's, and
// the room it took; the colours stay as they were.
TEST(PondmapDrawTest, LegendNoneLeavesOutTheScaleAndItsRoom) {
  ScratchDir dir;
  writeFile(dir.file("spread.map"), "1\n-100 0 100 0\n1\n3\n0 1\n50 11\n-50 121\n");
  const std::vector<std::string> many(40, "spread.map");
  const std::vector<std::vector<std::string>> pictures = {
      {"spread.map", "spread.map"}, {"--scale", "panel", "spread.map", "spread.map"}, many};
  for (const std::vector<std::string>& picture : pictures) {
    std::vector<std::string> args = {"draw", "-o", "-"};
    args.insert(args.end(), picture.begin(), picture.end());
    const ToolRun shown = runPondmap(args, dir.path());
    args.insert(args.begin() + 1, {"--legend", "none"});
    const ToolRun none = runPondmap(args, dir.path());
    ASSERT_EQ(none.exitStatus, 0) << none.err;
    EXPECT_NE(shown.out.find("linearGradient"), std::string::npos) << picture.size();
    EXPECT_EQ(none.out.find("linearGradient"), std::string::npos) << picture.size();
    EXPECT_EQ(none.out.find("url(#scale"), std::string::npos) << picture.size();
    EXPECT_LT(pictureHeight(none.out), pictureHeight(shown.out)) << picture.size();
    EXPECT_EQ(occurrences(none.out, "fill=\"" + viridis(0.5) + "\""),
              occurrences(shown.out, "fill=\"" + viridis(0.5) + "\""));
  }
}

// Draw `files` (in `dir`) with `options`, as SVG and as PNG, and read the
// PNG.
Image drawAndRender(const ScratchDir& dir, const std::vector<std::string>& files,
                    const std::vector<std::string>& options) {
  for (const char* picture : {"picture.svg", "picture.png"}) {
    std::vector<std::string> args = {"draw", "-o", picture};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), files.begin(), files.end());
    const ToolRun run = runPondmap(args, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
  }
  return decodePng(readFile(dir.file("picture.png")));
}

std::vector<MapInput> readInputs(const ScratchDir& dir, const std::vector<std::string>& files) {
  std::vector<MapInput> inputs;
  inputs.reserve(files.size());
  for (const std::string& file : files) inputs.push_back({file, readMapInput(dir.file(file))});
  return inputs;
}

TEST(PondmapDrawTest, OneColourMeansOneDistanceAcrossPanels) {
  ScratchDir dir;
  writeFile(dir.file("near-and-far.map"), "1\n0 0 10 0\n1\n2\n2 1\n8 3\n");  // distances 1 and 3
  writeFile(dir.file("far.map"), "1\n0 0 10 0\n1\n1\n5 3\n");                // distance 3 alone
  const std::vector<std::string> files = {"near-and-far.map", "far.map"};
  const std::vector<MapInput> inputs = readInputs(dir, files);
  const auto expectFarVertex = [&](const std::vector<std::string>& options, std::optional<ScaleKind> scale,
                                   const std::string& colour) {
    const Image image = drawAndRender(dir, files, options);
    const PanelGrid layout = layOutPicture(inputs, {kWidth, 0, scale, "", std::nullopt, true}).layout;
    // Beside the perpendicular (and its halo) that runs up to the dot's centre.
    const PlanePoint centre = layout.panels[1].toPicture(5, 3);
    expectColour(image, {centre.x + 2.8, centre.y}, colour, "the far vertex");
  };
  // Shared (the default for two maps): 3 is the top of the one scale.
  expectFarVertex({}, std::nullopt, viridis(1));
  const std::string shared = readFile(dir.file("picture.svg"));
  EXPECT_EQ(occurrences(shared, "url(#scale"), 1u) << "one legend";
  // Each panel its own: the lone distance is the middle of a scale of one value.
  expectFarVertex({"--scale", "panel"}, ScaleKind::kPanel, viridis(0.5));
  const std::string own = readFile(dir.file("picture.svg"));
  EXPECT_EQ(occurrences(own, "url(#scale-"), 1u) << "a gradient for the first panel only";
  // The second panel's one number, the first's highest, and the distance
  // written beside the second's closest pair.
  EXPECT_EQ(occurrences(own, ">3.000000</text>"), 3u);
}

// A pair in a crowd, or whose perpendicular the ring would hide, gets an
// inset: the ring in it, and the perpendicular at least 24 pixels long,
// red beyond the ring.
TEST(PondmapDrawTest, APairHardToSeeGetsAnInsetThatShowsIt) {
  ScratchDir dir;
  writeFile(dir.file("largest.map"), generateMap(127, 127, 127));
  writeFile(dir.file("river-valley.map"), readFile(kExamples + "/river-valley.map"));
  for (const char* file : {"largest.map", "river-valley.map"}) {
    const std::vector<MapInput> inputs = readInputs(dir, {file});
    const Image image = drawAndRender(dir, {file}, {});
    const DrawRequest request{kWidth, 0, std::nullopt, "", std::nullopt, true};
    const PanelGrid layout = layOutPicture(inputs, request).layout;
    const PanelContent content = contentOf(inputs[0]);
    const ColourScale scale{0, 1, "scale", false, 0};
    const PanelTexts texts{};
    const std::optional<Inset> inset =
        insetFor({layout.panels[0], content, scale, texts, ScaleKind::kPanel, "0", true});
    ASSERT_TRUE(inset) << file;
    const PairIndex& pair = content.closest.measured.pair;
    const Coordinate& vertex = inputs[0].map.ponds[pair.pond].vertices[pair.vertex];
    const PlanePoint centre =
        inset->view.toPicture(static_cast<double>(vertex.x), static_cast<double>(vertex.y));
    EXPECT_GT(centre.x, inset->box.left) << file;
    EXPECT_LT(centre.x, inset->box.right) << file;
    expectColour(image, {centre.x + kRingRadius, centre.y}, kClosestColour, std::string(file) + ": the ring");
    expectColour(image, {centre.x - kRingRadius, centre.y}, kClosestColour, std::string(file) + ": the ring");
    // The largest map's pair has its vertex on the line: no length to see.
    if (!content.hasFoot || content.closest.measured.distance == 0) continue;
    const PlanePoint foot = inset->view.toPicture(content.foot.x, content.foot.y);
    const double length = std::hypot(foot.x - centre.x, foot.y - centre.y);
    EXPECT_GE(length, 24) << file << ": the perpendicular in the inset";
    // Halfway between the ring and the foot.
    const double along = (kRingRadius + 2 + length) / 2 / length;
    expectColour(image, {centre.x + (foot.x - centre.x) * along, centre.y + (foot.y - centre.y) * along},
                 kClosestColour, std::string(file) + ": the perpendicular beyond the ring");
  }
}

TEST(PondmapDrawTest, TheFileIsWrittenWholeOrNotAtAll) {
  ScratchDir dir;
  writeFile(dir.file("old.svg"), "old picture");
  writeFile(dir.file("pond.map"), readFile(kExamples + "/pond.map"));
  // A map that cannot be read: nothing written, the old file untouched.
  const ToolRun failed = runPondmap({"draw", "-o", "old.svg", "pond.map", "missing.map"}, dir.path());
  EXPECT_EQ(failed.exitStatus, 2);
  EXPECT_EQ(failed.err, "pondmap: open missing.map: No such file or directory\n");
  EXPECT_EQ(readFile(dir.file("old.svg")), "old picture");
  // A file that cannot be made.
  const ToolRun nowhere = runPondmap({"draw", "-o", "no/such/dir.svg", "pond.map"}, dir.path());
  EXPECT_EQ(nowhere.exitStatus, 2);
  EXPECT_EQ(nowhere.err, "pondmap: write no/such/dir.svg: No such file or directory\n");
  // Success replaces the file, and leaves nothing else behind.
  const ToolRun done = runPondmap({"draw", "-o", "old.svg", "pond.map"}, dir.path());
  EXPECT_EQ(done.exitStatus, 0);
  EXPECT_EQ(done.out, "");
  EXPECT_EQ(readFile(dir.file("old.svg")).rfind("<?xml", 0), 0u);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u);  // pond.map and old.svg
}

}  // namespace

}  // namespace pondmap::draw
