// The checks of option values that CLI11 runs as it reads them, each
// refusing what it does not take with a message that says what it does.
#ifndef PONDMAP_OPTION_CHECKS_H_
#define PONDMAP_OPTION_CHECKS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pondmap::cli {

// A whole number from `low` to `high`, in plain decimal digits: "nan",
// "1e3" and "960.5" are refused, the message naming `unit`.
CLI::Validator wholeNumberIn(int low, int high, const std::string& unit);

// A distance: a number from 0 up, no NaN and no infinity.
CLI::Validator distanceValue();

// A list of pairs' columns, as --columns takes it.
CLI::Validator columnList();

// A distance a query ranks or filters by: h, h_exact or d_segment.
CLI::Validator distanceKind();

// The value of `names` nearest to `given` that begins with the same
// letter (a word mistyped, not another word: "jsnl" is jsonl, "tcsh" is no
// bash); empty where none is.
std::string nearestValueOf(std::string_view given, const std::vector<std::string>& names);

// One of `names`, or a message that gives them.
CLI::Validator oneOf(std::vector<std::string> names);

// The words an option's value is made of, for the shell to complete: kept
// with the check that takes them, so that what completion offers and what
// the check accepts cannot differ.
struct ValueWords {
  std::vector<std::string> words;
  bool commaList = false;  // the value is a comma-separated list of them
  std::vector<std::string>
      descriptions;  // what each word means, for the shells that show it; empty where none
};

// `validator`, naming the words it takes: a list of them comma-separated
// with `commaList`, else one; each with what it means where `descriptions`
// says it.
CLI::Validator withWords(CLI::Validator validator, const std::vector<std::string>& words, bool commaList,
                         const std::vector<std::string>& descriptions = {});

// Those of `option`'s check; none where its value is free (a number, a file).
std::optional<ValueWords> valueWordsOf(CLI::Option& option);

// The processors this process may run on (taskset, cgroups' cpusets), which
// can be fewer than the machine has.
unsigned coresAvailable();

// Whether `path` ("-": standard output) is a terminal, under whatever name
// (/dev/stdout, /dev/tty), where a picture's bytes would scramble the
// screen.
bool namesTerminal(const std::string& path);

}  // namespace pondmap::cli

#endif  // PONDMAP_OPTION_CHECKS_H_
