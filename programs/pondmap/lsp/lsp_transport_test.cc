/*
 * Drives MessageReader over streams held in memory and compares what it returns, up to the end,
 * with an expected list. messagesOf stands in for read(2) and puts bodies and refusals into one
 * list of strings, so a test sees both what was read and that reading resumed after a bad message.
 * One test varies how many bytes arrive per read, the other what is wrong with the framing.
 */
#include "lsp/lsp_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pondmap::lsp {
namespace {

// What a reader gives for `stream`, delivered `chunk` bytes per read:
// each message's body, "BAD: problem" for what frames none.
std::vector<std::string> messagesOf(const std::string& stream, size_t chunk) {
  size_t at = 0;
  MessageReader reader([&](char* buffer, size_t size) -> ssize_t {
    // Gives 0 once `at` reaches the stream's size, which the reader takes as the end. With 5 bytes
    // left and a chunk of 3, the calls give 3, 2 and 0.
    const size_t take = std::min({size, chunk, stream.size() - at});
    std::copy_n(stream.data() + at, take, buffer);
    at += take;
    return static_cast<ssize_t>(take);
  });
  std::vector<std::string> found;
  std::string body, problem;
  for (;;) {
    const MessageReader::Status status = reader.next(body, problem);
    if (status == MessageReader::Status::kEnd) return found;
    found.push_back(status == MessageReader::Status::kMessage ? body : "BAD: " + problem);
  }
}

TEST(LspFramingTest, ReadsMessagesHoweverTheBytesArrive) {
  // Covers a length that follows another header, a missing space after the colon with bare "\n"
  // line ends, and an empty body, which must still count as a message.
  const std::string stream = framed(R"({"a":1})") +
                             "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n" + framed("{}") +
                             "Content-Length:2\n\n[]" + framed("");
  // A chunk of 1 puts a read boundary between every two bytes; 65536 delivers this whole stream at
  // once.
  for (const size_t chunk : {size_t{1}, size_t{3}, size_t{65536}}) {
    SCOPED_TRACE(chunk);
    EXPECT_EQ(messagesOf(stream, chunk), (std::vector<std::string>{R"({"a":1})", "{}", "[]", ""}));
  }
}

TEST(LspFramingTest, BadHeadersAreSaidAndReadingGoesOn) {
  struct Case {
    const char* name;
    std::string stream;
    std::vector<std::string> expected;
  };
  const std::string bad = "BAD: a message without a valid Content-Length";
  // An empty expected list means that the stream ended before any message: the 10000 x's are taken
  // as two header lines of 4096, then input runs out with 1808 left.
  const Case cases[] = {
      {"no length", "Content-Type: x\r\n\r\n" + framed("{}"), {bad, "{}"}},
      {"length not a number", "Content-Length: 1x\r\n\r\n" + framed("{}"), {bad, "{}"}},
      {"negative length", "Content-Length: -5\r\n\r\n" + framed("{}"), {bad, "{}"}},
      // The rest of a body longer than its length runs into the next
      // header, which is found all the same.
      {"length too short",
       "Content-Length: 1\r\n\r\n{}" + framed("[1]") + framed("[2]"),
       {"{", "[1]", "[2]"}},
      {"length too long at the end", "Content-Length: 99\r\n\r\n{}", {}},
      {"header without end", std::string(10000, 'x'), {}},
      {"too large",
       "Content-Length: " + std::to_string(kMostMessageBytes + 1) + "\r\n\r\n" +
           std::string(kMostMessageBytes + 1, ' ') + framed("{}"),
       {"BAD: a message larger than 64 MiB", "{}"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(messagesOf(test.stream, 65536), test.expected);
  }
}

}  // namespace

}  // namespace pondmap::lsp
