// Sessions as an editor plays them, written down as transcripts in
// sessions/*.lsp, one message a line:
//
//   # why the next step is there
//   --> MESSAGE    what the client sends
//   <-- MESSAGE    what the server answers to it, in order
//   status N       how the server ends
//
// Each message goes to the server on its own, so that what the server
// writes is known to answer the message before it. With
// PONDMAP_WRITE_TRANSCRIPTS=1 the test writes the server's answers into the
// transcripts instead, to be read over before they are committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/lsp_client_test_util.h"

namespace pondmap::lsp {
namespace {

struct Step {
  std::vector<std::string> preface;  // the comments and blank lines before it
  std::string send;
  std::vector<std::string> answers;
};

struct Transcript {
  std::vector<Step> steps;
  std::vector<std::string> ending;  // the lines after the last step but the status
  std::optional<int> status;
};

Transcript transcriptOf(std::istream& in) {
  Transcript transcript;
  std::vector<std::string> preface;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("--> ")) {
      transcript.steps.push_back({preface, line.substr(4), {}});
      preface.clear();
    } else if (line.starts_with("<-- ") && !transcript.steps.empty()) {
      transcript.steps.back().answers.push_back(line.substr(4));
    } else if (line.starts_with("status ")) {
      transcript.status = std::stoi(line.substr(7));
    } else {
      preface.push_back(line);
    }
  }
  transcript.ending = preface;
  return transcript;
}

struct Played {
  std::vector<std::vector<json>> answers;  // to each message sent
  int status = 0;
  std::string log;
};

// Hands the server one message at a time: whatever it writes before it
// reads on answers the message it read last.
Played play(const Transcript& transcript) {
  std::vector<std::string> frames;
  for (const Step& step : transcript.steps) frames.push_back(framed(step.send));
  Played played;
  played.answers.resize(frames.size());
  size_t message = 0, at = 0, answering = 0;
  const Streams streams{[&](char* buffer, size_t size) -> ssize_t {
                          if (message < frames.size() && at == frames[message].size()) {
                            ++message;
                            at = 0;
                          }
                          if (message == frames.size()) return 0;
                          const size_t take = std::min(size, frames[message].size() - at);
                          std::copy_n(frames[message].data() + at, take, buffer);
                          at += take;
                          answering = message;
                          return static_cast<ssize_t>(take);
                        },
                        [&](std::string_view bytes) {
                          const size_t body = bytes.find("\r\n\r\n");
                          json answer = json::parse(bytes.substr(body + 4));
                          // The release's number would make every release rewrite them.
                          if (answer.contains("result") && answer["result"].contains("serverInfo"))
                            answer["result"]["serverInfo"]["version"] = "VERSION";
                          played.answers[answering].push_back(std::move(answer));
                          return true;
                        },
                        [&](std::string_view line) { played.log += std::string(line) + "\n"; }};
  played.status = serve(streams);
  return played;
}

void write(const std::filesystem::path& file, const Transcript& transcript, const Played& played) {
  std::ofstream out(file, std::ios::binary);
  for (size_t i = 0; i < transcript.steps.size(); ++i) {
    const Step& step = transcript.steps[i];
    for (const std::string& line : step.preface) out << line << "\n";
    out << "--> " << step.send << "\n";
    for (const json& answer : played.answers[i]) out << "<-- " << answer.dump() << "\n";
  }
  for (const std::string& line : transcript.ending) out << line << "\n";
  out << "status " << played.status << "\n";
}

void expectAsWritten(const std::string& name, const Transcript& transcript, const Played& played) {
  for (size_t i = 0; i < transcript.steps.size(); ++i) {
    const Step& step = transcript.steps[i];
    const std::vector<json>& answers = played.answers[i];
    EXPECT_EQ(answers.size(), step.answers.size()) << name << ": answers to " << step.send;
    for (size_t k = 0; k < std::min(answers.size(), step.answers.size()); ++k)
      EXPECT_EQ(answers[k], json::parse(step.answers[k])) << name << ": answer " << k << " to " << step.send;
  }
  ASSERT_TRUE(transcript.status) << name << ": no status line";
  EXPECT_EQ(played.status, *transcript.status) << name;
  EXPECT_EQ(played.log, "") << name;
}

TEST(LspSessionTest, PlaysEveryTranscriptAsWritten) {
  const bool rewrite = std::getenv("PONDMAP_WRITE_TRANSCRIPTS") != nullptr;
  size_t played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PONDMAP_LSP_SESSIONS)) {
    if (entry.path().extension() != ".lsp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const Transcript transcript = transcriptOf(in);
    const Played result = play(transcript);
    if (rewrite) {
      write(entry.path(), transcript, result);
    } else {
      expectAsWritten(entry.path().filename().string(), transcript, result);
    }
    ++played;
  }
  EXPECT_GT(played, 0u) << "no transcript in " << PONDMAP_LSP_SESSIONS;
}

}  // namespace
}  // namespace pondmap::lsp
