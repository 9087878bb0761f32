// ponddist's report on standard output: the listing of the maps read, one
// trace line per pair, and the result line. Every piece goes out at once
// with one write, as ponddist's output has always gone; a failed write is a
// fatal stop. Each piece can go elsewhere instead (into a string, for the
// Python module's report), through `write`.
#ifndef PONDDIST_REPORT_H_
#define PONDDIST_REPORT_H_

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "lib/distance.h"
#include "lib/map_model.h"
#include "lib/numbertext.h"

// Write all of `bytes` to standard output as one piece. A failure is a fatal
// stop ("write standard output: REASON"): the bytes written before it stay,
// nothing after it is attempted, and the run ends with the failure status
// instead of reporting success over lost output.
void writeOut(std::string_view bytes);

// Where the report's pieces go, each as a whole.
using WritePiece = std::function<void(std::string_view)>;

// Write the listing of `maps`, one write per map:
// "INDEX:\n\tPaths: [...]\n\tPonds: [...]\n", the index counting from 0.
void printMaps(const std::vector<Map>& maps, const WritePiece& write = writeOut);

// The labels of a trace line, in order, each followed by one of its five
// numbers; a line feed ends the line. "cinital", not "cinitial": the label
// has always been spelt so, and the scripts that read the trace match it
// byte for byte.
inline constexpr std::string_view kTraceLabels[] = {
    "alpha: ", ", c: ", ", cinital: ", ", ainitial: ", ", h: "};

// Longest trace line: the labels, five numbers of the longest text the
// number writer produces, and the line feed. Derived, so that the line
// buffer grows with the writer's maximum.
inline constexpr size_t kMaxTraceLineLength = [] {
  size_t length = 1;
  for (const std::string_view label : kTraceLabels) length += label.size() + kMaxRealTextLength;
  return length;
}();

// Write the trace line of `measure` into `out`, which must have room for
// kMaxTraceLineLength bytes; returns the end. Ends in a line feed.
char* writeTraceLine(char* out, const VertexMeasure& measure);

// calcMin over `maps`, writing the trace line of every pair as it is
// measured; returns the smallest distance.
double printTrace(const std::vector<Map>& maps, const WritePiece& write = writeOut);

// Write "The max distance is: " and `minDist`, with no line feed after it.
// (The label is historical: the value is the smallest distance.)
void printResult(double minDist, const WritePiece& write = writeOut);

#endif  // PONDDIST_REPORT_H_
