#include "common/toml_nesting.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace pondmap {

namespace {

// One pass over a TOML text, counting as the header says.
class NestingScan {
 public:
  NestingScan(std::string_view text, size_t most) : text_(text), most_(most) {}

  // The line and column (from 1) where the limit is passed, or nothing.
  std::optional<std::pair<size_t, size_t>> tooDeep();

 private:
  static bool isBare(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  }
  void skipString();
  void takePart();
  void endKey();

  std::string_view text_;
  size_t most_;
  size_t at_ = 0;
  size_t line_ = 1, lineStart_ = 0;
  std::vector<size_t> open_;  // what each open bracket adds: its key's parts for a table, 1 for an array
  size_t around_ = 0;         // the sum of open_
  size_t parts_ = 0;          // of the dotted key being read
  size_t lastKeyParts_ = 0;   // of the key read last, which an inline table after it nests in
  bool afterDot_ = false;
  std::optional<std::pair<size_t, size_t>> where_;
};

void NestingScan::skipString() {
  const char quote = text_[at_];
  const bool multiLine = text_.substr(at_, 3) == std::string(3, quote);
  at_ += multiLine ? 3 : 1;
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (multiLine && text_.substr(at_, 3) == std::string(3, quote)) {
      at_ += 3;
      return;
    }
    if (!multiLine && (c == quote || c == '\n')) {
      at_ += c == quote ? 1 : 0;
      return;
    }
    if (c == '\n') {
      ++line_;
      lineStart_ = at_ + 1;
    }
    at_ += c == '\\' && quote == '"' ? 2 : 1;
  }
}

void NestingScan::takePart() {
  if (parts_ > 0 && !afterDot_) endKey();
  ++parts_;
  afterDot_ = false;
  if (!where_ && around_ + parts_ > most_) where_ = std::make_pair(line_, at_ - lineStart_ + 1);
}

void NestingScan::endKey() {
  if (parts_ > 0) lastKeyParts_ = parts_;
  parts_ = 0;
  afterDot_ = false;
}

std::optional<std::pair<size_t, size_t>> NestingScan::tooDeep() {
  while (at_ < text_.size() && !where_) {
    const char c = text_[at_];
    if (c == '"' || c == '\'') {
      takePart();
      skipString();
    } else if (isBare(c)) {
      takePart();
      while (at_ < text_.size() && isBare(text_[at_])) ++at_;
    } else if (c == ' ' || c == '\t') {
      ++at_;
    } else if (c == '.') {
      afterDot_ = true;
      ++at_;
    } else if (c == '#') {
      endKey();
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    } else {
      endKey();
      if (c == '{' || c == '[') {
        open_.push_back(c == '{' ? std::max<size_t>(lastKeyParts_, 1) : 1);
        around_ += open_.back();
      } else if ((c == '}' || c == ']') && !open_.empty()) {
        around_ -= open_.back();
        open_.pop_back();
      } else if (c == '\n') {
        ++line_;
        lineStart_ = at_ + 1;
      }
      ++at_;
    }
  }
  return where_;
}

}  // namespace

std::optional<std::pair<size_t, size_t>> whereNestedDeeper(std::string_view text, size_t most) {
  return NestingScan(text, most).tooDeep();
}

}  // namespace pondmap
