/*
 * Runs closest over the maps in one of two ways. JSON Lines goes map by map, writing each record
 * before the next map is read. The other formats first gather every result through findAll, then
 * end the progress and write. A map with an error ends the run unless keep-going is on; passed
 * over, it becomes a record in JSON Lines, a row in CSV and TSV, and part of a count for text and
 * JSON.
 */
#include "closest/closest_command.h"

#include <optional>
#include <string>
#include <vector>

#include "closest/closest_json.h"
#include "closest/closest_table.h"
#include "closest/closest_text.h"
#include "common/failure.h"

namespace pondmap::closest {

namespace {

// Takes the map over from the caller. Both searches must come before the std::move in the return,
// since they read input.map. `by` is set only when nearest pairs were asked for, and writeTopJson
// goes by it, not by whether `top` is empty.
MapResult resultOf(MapInput input, const ClosestRequest& request) {
  const MapClosest closest = findClosest(input.map);
  std::vector<RankedPair> top = topPairs(input.map, request.top, request.by);
  const std::optional<DistanceKind> by = request.top > 0 ? std::optional(request.by) : std::nullopt;
  return {std::move(input), closest, std::move(top), by};
}

void writeJsonLines(MapInputs& maps, const ClosestRequest& request, Progress& progress, BufferedOutput& out) {
  while (std::optional<MapInput> input = maps.next()) {
    JsonWriter json(out.text());
    if (input->error.empty()) {
      // The input is moved from here on, so what follows reads `result` instead.
      const MapResult result = resultOf(std::move(*input), request);
      writeMapJson(json, result);
      progress.mapDone(result.closest.amountPairs);
      out.text() += '\n';
      out.flush();  // each record as soon as its map is done
      continue;
    }
    writeSkippedMapJson(json, *input);
    progress.mapDone(0);
    out.text() += '\n';
    out.flush();
    // Records stream: those written stay, the failure's own among them.
    if (!maps.keepsGoing()) throw PondmapFailure(input->error);
  }
}

// Every map's result, and with keep-going the maps passed over.
std::vector<MapResult> findAll(MapInputs& maps, const ClosestRequest& request, Progress& progress,
                               std::vector<MapInput>& skipped) {
  std::vector<MapResult> results;
  while (std::optional<MapInput> input = maps.next()) {
    if (!input->error.empty()) {
      // Nothing has been written when this throws, because the results are still only in memory.
      if (!maps.keepsGoing()) throw PondmapFailure(input->error);
      progress.mapDone(0);
      skipped.push_back(std::move(*input));
      continue;
    }
    results.push_back(resultOf(std::move(*input), request));
    // The result now lives in the vector, so its pair count is read back from there.
    progress.mapDone(results.back().closest.amountPairs);
  }
  return results;
}

// A row a map, in the order given, the maps passed over among them.
void writeTable(const std::vector<MapResult>& results, const std::vector<MapInput>& skipped,
                const ClosestRequest& request, BufferedOutput& out) {
  const TableFormat format = request.format == ClosestFormat::kCsv ? TableFormat::kCsv : TableFormat::kTsv;
  if (request.header) appendTableHeader(out.text(), format);
  // Merges two lists by map index, which relies on both rising, as findAll fills them in reading
  // order. With results 0 and 2 and skipped 1 and 3, row 1 goes in before row 2, and row 3 is left
  // for the loop after the results.
  auto next = skipped.begin();
  for (const MapResult& result : results) {
    for (; next != skipped.end() && next->index < result.input.index; ++next) {
      appendSkippedRow(out.text(), *next, format);
    }
    appendTableRow(out.text(), result, format);
    out.flushIfFull();
  }
  for (; next != skipped.end(); ++next) appendSkippedRow(out.text(), *next, format);
  out.flush();
}

void writeDocument(const std::vector<MapResult>& results, const OverallSmallest& overall,
                   ClosestFormat format, BufferedOutput& out) {
  if (format == ClosestFormat::kText) {
    for (const MapResult& result : results) {
      appendMapText(out.text(), result);
      out.flushIfFull();
    }
    appendSmallestText(out.text(), overall);
  } else {
    // One writer spans the whole document, so the maps' objects become elements of its array. The
    // text is flushed once, at the end.
    JsonWriter json(out.text());
    json.beginObject();
    json.key("maps");
    json.beginArray();
    for (const MapResult& result : results) writeMapJson(json, result);
    json.endArray();
    json.key("smallest");
    writeSmallestJson(json, overall);
    json.endObject();
    out.text() += '\n';
  }
  out.flush();
}

}  // namespace

// JSON Lines leaves first, since it must not gather. The overall smallest is folded only for text
// and JSON, as the tables have no row for it. The skipped count is taken after findAll, when the
// maps have all been read.
void writeClosest(MapInputs& maps, const ClosestRequest& request, Progress& progress, BufferedOutput& out) {
  if (request.format == ClosestFormat::kJsonLines) return writeJsonLines(maps, request, progress, out);
  std::vector<MapInput> skipped;
  const std::vector<MapResult> results = findAll(maps, request, progress, skipped);
  progress.finish();
  if (request.format == ClosestFormat::kCsv || request.format == ClosestFormat::kTsv) {
    return writeTable(results, skipped, request, out);
  }
  OverallSmallest overall;
  for (const MapResult& result : results) foldIntoOverall(overall, result);
  overall.skipped = maps.amountSkipped();
  overall.keepGoing = request.keepGoing;
  writeDocument(results, overall, request.format, out);
}

}  // namespace pondmap::closest
