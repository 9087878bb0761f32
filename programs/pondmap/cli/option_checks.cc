#include "cli/option_checks.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>
#include <thread>

#include "cli/argument_check.h"
#include "common/pair_columns.h"
#include "common/pair_measures.h"
#include "lib/quote.h"

namespace pondmap::cli {

namespace {

// A check's name carries its words: "words:" or "list:", then each word,
// and after a unit separator what it means, the words parted by record
// separators (no word or text holds either).
constexpr std::string_view kWords = "words:", kList = "list:";
constexpr char kRecord = '\x1e', kUnit = '\x1f';

}  // namespace

CLI::Validator withWords(CLI::Validator validator, const std::vector<std::string>& words, bool commaList,
                         const std::vector<std::string>& descriptions) {
  std::string name(commaList ? kList : kWords);
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) name += kRecord;
    name += words[i];
    if (i < descriptions.size()) name += kUnit + descriptions[i];
  }
  return validator.name(name);
}

std::optional<ValueWords> valueWordsOf(CLI::Option& option) {
  for (int i = 0;; ++i) {
    const CLI::Validator* validator = nullptr;
    try {
      validator = option.get_validator(i);
    } catch (const CLI::OptionNotFound&) {  // CLI11 says the end of the checks so
      break;
    }
    const std::string& name = validator->get_name();
    const bool commaList = name.starts_with(kList);
    if (!commaList && !name.starts_with(kWords)) continue;
    ValueWords found{{}, commaList, {}};
    std::istringstream words(name.substr((commaList ? kList : kWords).size()));
    for (std::string word; std::getline(words, word, kRecord);) {
      const size_t unit = word.find(kUnit);
      found.words.push_back(word.substr(0, unit));
      found.descriptions.push_back(unit == std::string::npos ? "" : word.substr(unit + 1));
    }
    return found;
  }
  return std::nullopt;
}

// A check that a value is a whole number from `low` to `high`, in plain
// decimal digits: "nan", "1e3" and "960.5" are refused with a message that
// says what is accepted.
CLI::Validator wholeNumberIn(int low, int high, const std::string& unit) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const std::string range = std::to_string(low) + " to " + std::to_string(high);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
          return ::quoted(text) + " is not a whole number of " + unit + " (" + range + ")";
        }
        if (value < low || value > high) return ::quoted(text) + " is outside " + range + " " + unit;
        return "";
      },
      std::to_string(low) + ".." + std::to_string(high));
}

// The processors this process may run on (taskset, cgroups' cpusets), which
// can be fewer than the machine has.
unsigned coresAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

// A distance: a number from 0 up, no NaN and no infinity.
CLI::Validator distanceValue() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(value) || value < 0) {
          return ::quoted(text) + " is not a distance (a number from 0 up, such as 2.5)";
        }
        return "";
      },
      "D");
}

// A list of pairs' columns, as --columns takes it.
CLI::Validator columnList() {
  std::vector<std::string> names{"all"}, meanings{"every column"};
  for (const Column column : allColumns()) {
    names.emplace_back(infoOf(column).name);
    meanings.emplace_back(infoOf(column).meaning);
  }
  return withWords(CLI::Validator(
                       [](std::string& text) -> std::string {
                         std::string error;
                         return columnsNamed(text, error) ? "" : error;
                       },
                       "LIST"),
                   names, true, meanings);
}

// A distance a query ranks or filters by.
CLI::Validator distanceKind() {
  std::vector<std::string> names;
  for (const DistanceKind kind : {DistanceKind::kH, DistanceKind::kHExact, DistanceKind::kDSegment})
    names.emplace_back(nameOf(kind));
  return withWords(CLI::Validator(
                       [](std::string& text) -> std::string {
                         return distanceKindNamed(text)
                                    ? ""
                                    : ::quoted(text) + " is no distance; by h, h_exact or d_segment";
                       },
                       "h|h_exact|d_segment"),
                   names, false);
}

std::string nearestValueOf(std::string_view given, const std::vector<std::string>& names) {
  std::string nearest = nearestOf(given, names);
  if (nearest.empty() || given.empty() || nearest.front() != given.front()) return "";
  return nearest;
}

// One of `names`, or a message that gives them, and the one meant where a
// name is near and begins as it does.
CLI::Validator oneOf(std::vector<std::string> names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    list += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return withWords(CLI::Validator(
                       [names, list](std::string& text) -> std::string {
                         if (std::find(names.begin(), names.end(), text) != names.end()) return "";
                         const std::string nearest = nearestValueOf(text, names);
                         return ::quoted(text) + " is none of " + list +
                                (nearest.empty() ? "" : "; did you mean " + nearest + "?");
                       },
                       ""),
                   names, false);
}

bool namesTerminal(const std::string& path) {
  if (path == "-") return ::isatty(STDOUT_FILENO) == 1;
  struct stat status = {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const bool terminal = fd >= 0 && ::isatty(fd) == 1;
  if (fd >= 0) ::close(fd);
  return terminal;
}

}  // namespace pondmap::cli
