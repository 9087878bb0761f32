#include "pairs/pairs_command.h"

#include <algorithm>
#include <string>

#include "common/ordered_blocks.h"
#include "lib/pair_order.h"

namespace pondmap::pairs {

namespace {

// About this many pairs make a block: large enough that handing blocks
// between threads costs nothing to speak of, small enough that the blocks
// in flight stay in the processors' caches (the text of a block is about
// 400 KB), which is most of what several threads gain.
constexpr size_t kPairsPerBlock = 4096;

// The pairs of the paths [firstPath, endPath) of inputs[input] with the
// vertices at positions [firstPosition, endPosition): a run of whole paths,
// or a part of one path when a map has more vertices than a block takes.
struct Slice {
  size_t input, firstPath, endPath, firstPosition, endPosition;
};

struct Block {
  std::vector<Slice> slices;
  size_t pairs = 0;
  size_t mapsEnded = 0;  // maps whose last pair is in this block
};

// The slices of one map, each of about kPairsPerBlock pairs at most.
std::vector<Slice> slicesOf(size_t input, const Map& map) {
  const size_t paths = map.paths.size(), vertices = amountVertices(map);
  std::vector<Slice> slices;
  if (vertices == 0) return slices;
  if (vertices >= kPairsPerBlock) {
    for (size_t path = 0; path < paths; ++path) {
      for (size_t first = 0; first < vertices; first += kPairsPerBlock) {
        slices.push_back({input, path, path + 1, first, std::min(vertices, first + kPairsPerBlock)});
      }
    }
    return slices;
  }
  const size_t pathsPerSlice = kPairsPerBlock / vertices;
  for (size_t first = 0; first < paths; first += pathsPerSlice) {
    slices.push_back({input, first, std::min(paths, first + pathsPerSlice), 0, vertices});
  }
  return slices;
}

std::vector<Block> blocksOf(const std::vector<MapInput>& inputs) {
  std::vector<Block> blocks(1);
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (const Slice& slice : slicesOf(i, inputs[i].map)) {
      if (blocks.back().pairs >= kPairsPerBlock) blocks.emplace_back();
      blocks.back().slices.push_back(slice);
      blocks.back().pairs += (slice.endPath - slice.firstPath) * (slice.endPosition - slice.firstPosition);
    }
    ++blocks.back().mapsEnded;
  }
  return blocks;
}

// The rows of one slice.
void appendSlice(std::string& out, const PairRows& rows, const PairRows::MapTexts& texts,
                 const MapInput& input, const Slice& slice, const PairsRequest& request) {
  PairRows::Run run(rows, input, texts);
  for (const MapPair& pair : MapPairs(input.map, slice.firstPath, slice.endPath, slice.firstPosition)) {
    if (pair.vertexPosition >= slice.endPosition) break;  // a part of one path ends
    PairValues values(pair);
    if (request.maxDistance && !(values.distance(request.by) <= *request.maxDistance)) continue;
    run.appendRecord(out, values);
  }
}

}  // namespace

void writePairs(const std::vector<MapInput>& inputs, const PairsRequest& request, Progress& progress,
                BufferedOutput& out, Report& report) {
  const PairRows rows(request.columns, request.format);
  if (request.header) rows.appendHeader(out.text());
  std::vector<PairRows::MapTexts> texts;
  texts.reserve(inputs.size());
  for (const MapInput& input : inputs) texts.push_back(rows.textsOf(input));
  const std::vector<Block> blocks = blocksOf(inputs);
  size_t longestFile = 0;
  for (const MapInput& input : inputs) longestFile = std::max(longestFile, nameOfInput(input.file).size());
  const size_t rowBytes = rows.typicalRowBytes(longestFile);
  const auto make = [&](size_t block, std::string& text) {
    // Room for a block of ordinary rows at once: a string that grows by
    // reallocation gives its memory back and pages fresh memory in.
    text.reserve(blocks[block].pairs * rowBytes);
    for (const Slice& slice : blocks[block].slices) {
      appendSlice(text, rows, texts[slice.input], inputs[slice.input], slice, request);
    }
  };
  size_t written = 0;
  const auto write = [&](std::string& text) {
    out.writePiece(text);
    const Block& block = blocks[written++];
    for (size_t i = 0; i < block.mapsEnded; ++i) progress.mapDone(0);
    progress.pairsDone(block.pairs);
  };
  makeInOrder(blocks.size(), request.threads, kPairsPerBlock * rowBytes, make, write, report);
  out.flush();
}

}  // namespace pondmap::pairs
