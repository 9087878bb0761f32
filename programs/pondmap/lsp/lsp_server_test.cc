/*
 * Runs the language server over whole sessions held in memory and checks the messages it sends,
 * its log and its exit status. Each test joins framed requests and notifications into one input
 * string, hands it to serve, and reads the Session that comes back. The whole input is written
 * before any answer is seen, so a request is judged against the document text as it stood at its
 * place in the input, and its answer is found by id. Initialize has to come first, since a request
 * before it is answered with an error. Its answer is therefore sent[0], and the tests that index
 * sent count on from there.
 */
#include "lsp/lsp_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "lsp/lsp_client_test_util.h"

using json = nlohmann::json;

namespace pondmap::lsp {
namespace {

// The escaped space is deliberate: publications and the keys of an edit's changes are compared
// with this exact text, so the server has to give the URI back as it was sent, not decoded.
constexpr const char* kUri = "file:///maps/a%20pond.map";

// A map with a tab between two numbers (a warning --fix mends) and a pond
// whose vertex (3, 4) is 4 from the path's line.
constexpr const char* kMap = "1\n0 0 10\t0\n1\n2\n0 5\n3 4\n";

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Takes id 0, so the requests of a session use other ids. With utf8 false the client names no
// encodings at all, and the server is then expected to settle on utf-16. The random sessions
// compare their input with this text, so it must come out the same on each call.
std::string initialize(bool utf8 = false) {
  json capabilities = json::object();
  if (utf8) capabilities["general"]["positionEncodings"] = {"utf-8", "utf-16"};
  return request(0, "initialize", {{"capabilities", capabilities}}) + notification("initialized");
}
// Opens at version 1; the changes sent later carry 2 and 3, which is how a publication is matched
// to the text it was made for.
std::string open(const std::string& text, const char* uri = kUri) {
  return notification(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "pondmap"}, {"version", 1}, {"text", text}}}});
}
json at(const char* uri = kUri) { return {{"uri", uri}}; }
json position(int line, int character) { return {{"line", line}, {"character", character}}; }

TEST(LspServerTest, ServesAnEditorsSessionOverAMap) {
  // After the mend: one coordinate out of range, which fmt leaves as it is
  // (its canonical form would say 127); then only CR LF line ends.
  const std::string changed = "1\n0 0 10 0\n1\n2\n0 300\n3 4\n";
  const std::string crlf = "1\r\n0 0 10 0\r\n1\r\n2\r\n0 5\r\n3 4\r\n";
  // One session over three texts. Requests 1 and 2 see kMap, 3 to 7 see the changed map, and 9
  // sees the CR LF one. Moving a request past a didChange changes what it is answered with. The
  // ids need not rise: 9 is asked before 8.
  const Session session =
      serve(initialize() + open(kMap) +
            request(1, "textDocument/codeAction",
                    {{"textDocument", at()},
                     {"range", {{"start", position(1, 0)}, {"end", position(1, 0)}}},
                     {"context", {{"diagnostics", json::array()}}}}) +
            request(2, "textDocument/formatting", {{"textDocument", at()}, {"options", {{"tabSize", 2}}}}) +
            notification("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                                    {"contentChanges", {{{"text", changed}}}}}) +
            request(3, "textDocument/hover", {{"textDocument", at()}, {"position", position(1, 0)}}) +
            request(4, "textDocument/hover", {{"textDocument", at()}, {"position", position(4, 2)}}) +
            request(5, "textDocument/hover", {{"textDocument", at()}, {"position", position(0, 0)}}) +
            request(6, "textDocument/formatting", {{"textDocument", at()}, {"options", {{"tabSize", 2}}}}) +
            request(7, "textDocument/documentSymbol", {{"textDocument", at()}}) +
            notification("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                                    {"contentChanges", {{{"text", crlf}}}}}) +
            request(9, "textDocument/formatting", {{"textDocument", at()}, {"options", {{"tabSize", 2}}}}) +
            request(8, "shutdown") + notification("exit"));
  EXPECT_EQ(session.status, 0);
  EXPECT_EQ(session.log, "");

  const json capabilities = session.responseTo(0)["result"]["capabilities"];
  // No encoding was offered by this client, so the protocol's default has to hold.
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  // 1 is full synchronisation: the editor sends the whole text with each change. That is why the
  // contentChanges in these tests hold a text and no range.
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 1);

  // The diagnostics of the first version: the tab, with check's name, and
  // the error it makes.
  const json first = session.sent[1];
  ASSERT_EQ(first["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(first["params"]["uri"], kUri);
  EXPECT_EQ(first["params"]["version"], 1);
  ASSERT_EQ(first["params"]["diagnostics"].size(), 2u);
  const json tab = first["params"]["diagnostics"][0];
  EXPECT_EQ(tab["code"], "tab-in-field");
  EXPECT_EQ(tab["severity"], 2);
  // In "0 0 10\t0" the 10 starts at character 4, the tab is at 6 and the last 0 ends at 8. The
  // range thus takes in both numbers beside the tab, not the tab alone.
  EXPECT_EQ(tab["range"], json({{"start", position(1, 4)}, {"end", position(1, 8)}}));
  // In the protocol severity 1 is an error and 2, as for the tab, a warning.
  EXPECT_EQ(first["params"]["diagnostics"][1]["severity"], 1);

  // The mend of the line asked about, with what it mends, and all mends.
  const json actions = session.responseTo(1)["result"];
  // The request's context listed no diagnostics, so the server must find the mends from its own
  // reading of the text and attach the findings itself.
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]["kind"], "quickfix");
  EXPECT_EQ(actions[0]["diagnostics"], first["params"]["diagnostics"]);  // the tab, and the error it makes
  // The edit replaces the line from 0 to 8 and its new text has no line end, so the line end in
  // the document stays as it is.
  EXPECT_EQ(actions[0]["edit"]["changes"][kUri],
            json::array({{{"range", {{"start", position(1, 0)}, {"end", position(1, 8)}}},
                          {"newText", "0 0 10 0"}}}));
  EXPECT_EQ(actions[1]["kind"], "source.fixAll");
  EXPECT_EQ(session.responseTo(2)["result"], json::array());  // a map ponddist stops on is not formatted

  // The change is published for its version.
  json second;
  for (const json& message : session.sent) {
    // The method is tested first because answers have no params, and operator[] on a const json
    // must not be asked for a key that is absent. If no publication matches, second stays null and
    // the check below fails instead of reading a stale one.
    if (message.value("method", "") == "textDocument/publishDiagnostics" && message["params"]["version"] == 2)
      second = message["params"];
  }
  EXPECT_EQ(second["diagnostics"][0]["code"], "out-of-range");

  // The path lies on y = 0, so vertex (3, 4) is 4 from it. Vertex 0, read as (0, 127), is 127
  // away, which leaves vertex 1 the nearest.
  EXPECT_EQ(session.responseTo(3)["result"]["contents"]["value"],
            "path 0  (0, 0) to (10, 0)\nsmallest height 4.000000, to pond 0 vertex 1  (3, 4)");
  EXPECT_EQ(session.responseTo(3)["result"]["range"],
            json({{"start", position(1, 0)}, {"end", position(1, 8)}}));
  // The line says "0 300", but hover shows the 127 the value is read as, and the distance follows
  // from that.
  EXPECT_EQ(session.responseTo(4)["result"]["contents"]["value"],
            "pond 0 vertex 0  (0, 127)\nsmallest height 127.000000, from path 0  (0, 0) to (10, 0)");
  EXPECT_EQ(session.responseTo(5)["result"]["contents"]["value"], "path count: 1 path, line 2");

  const json left = session.responseTo(6)["error"];
  EXPECT_EQ(left["code"], -32803);  // RequestFailed, with the reason for the editor to show
  EXPECT_NE(left["message"].get<std::string>().find("left as it is: 1 value read otherwise than written"),
            std::string::npos);
  const json edits = session.responseTo(9)["result"];
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0]["newText"], "1\n0 0 10 0\n1\n2\n0 5\n3 4\n");
  EXPECT_EQ(edits[0]["range"], json({{"start", position(0, 0)}, {"end", position(6, 0)}}));

  const json symbols = session.responseTo(7)["result"];
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0]["name"], "path 0");
  EXPECT_EQ(symbols[0]["detail"], "(0, 0) to (10, 0)");
  EXPECT_EQ(symbols[1]["name"], "pond 0");
  EXPECT_EQ(symbols[1]["detail"], "2 vertices");
  EXPECT_EQ(symbols[1]["children"].size(), 2u);
  EXPECT_EQ(symbols[1]["range"], json({{"start", position(3, 0)}, {"end", position(5, 3)}}));
}

// The text with the edits of one document (each line ended by LF, every
// character a byte) made, last first.
std::string edited(const std::string& text, const json& edits) {
  // Holds the offset at which each line starts. A text ending in LF gets one more entry equal to
  // its size: "ab\ncd\n" gives 0, 3, 6, so a position on the line after the last is still found.
  std::vector<size_t> starts{0};
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') starts.push_back(at + 1);
  }
  const auto offset = [&](const json& where) {
    const auto line = where["line"].get<size_t>();
    // A line past the last entry stands for the end of the text, which lets an edit reach beyond
    // the document.
    return line < starts.size() ? starts[line] + where["character"].get<size_t>() : text.size();
  };
  // Pairs each start with the index of its edit, so that sorting by place does not lose which edit
  // it was.
  std::vector<std::pair<size_t, size_t>> order;
  for (size_t i = 0; i < edits.size(); ++i) order.emplace_back(offset(edits[i]["range"]["start"]), i);
  // Going from the last edit to the first keeps the offsets true: they are all measured in the
  // unedited text, and a replacement moves just what comes after it.
  std::sort(order.rbegin(), order.rend());
  std::string result = text;
  for (const auto& [start, i] : order) {
    result.replace(start, offset(edits[i]["range"]["end"]) - start, edits[i]["newText"].get<std::string>());
  }
  return result;
}

// A map with two mends far apart: two spaces on line 2, and a pond's count
// one too low on line 4, found at line 6.
TEST(LspServerTest, OffersEachMendWhereItsFindingIsAndAllAtOnce) {
  const std::string map = "1\n0  0 10 0\n1\n1\n3 4\n5 6\n";
  const std::string mended = "1\n0 0 10 0\n1\n2\n3 4\n5 6\n";
  // Asks in a new session each time, so no call depends on an earlier one. A null only leaves the
  // key out, which asks for actions of every kind; an empty list would be a different request.
  const auto actionsFor = [&](int first, int last, const json& only) {
    json context = {{"diagnostics", json::array()}};
    if (!only.is_null()) context["only"] = only;
    return serve(initialize() + open(map) +
                 request(1, "textDocument/codeAction",
                         {{"textDocument", at()},
                          {"range", {{"start", position(first, 0)}, {"end", position(last, 0)}}},
                          {"context", context}}))
        .responseTo(1)["result"];
  };
  const auto titles = [](const json& actions) {
    std::vector<std::string> found;
    for (const json& action : actions) found.push_back(action["title"]);
    return found;
  };
  const std::string tab = "Mend line 2: empty fields between numbers dropped";
  const std::string count = "Mend line 4: count 1 raised to 2, taking in the vertex lines after it";
  EXPECT_EQ(titles(actionsFor(1, 1, nullptr)), (std::vector<std::string>{tab, "Mend all (2 mends)"}));
  EXPECT_EQ(titles(actionsFor(5, 5, nullptr)), (std::vector<std::string>{count, "Mend all (2 mends)"}));
  EXPECT_EQ(titles(actionsFor(0, 0, nullptr)), std::vector<std::string>{"Mend all (2 mends)"});
  EXPECT_EQ(titles(actionsFor(0, 9, {"quickfix"})), (std::vector<std::string>{tab, count}));
  // Kinds are a hierarchy divided by dots: "source" takes in "source.fixAll". The next check is
  // the other side: "source.organizeImports" is a sibling of it and must match nothing, and the
  // result is an empty array, not null.
  EXPECT_EQ(titles(actionsFor(0, 9, {"source"})), std::vector<std::string>{"Mend all (2 mends)"});
  EXPECT_EQ(actionsFor(0, 9, {"refactor", "source.organizeImports"}), json::array());

  // Each quick fix is its own line's edit; all of them make what --fix makes.
  const json all = actionsFor(0, 9, nullptr);
  EXPECT_EQ(all[1]["diagnostics"][0]["code"], "unread-text");
  // Each quick fix is applied alone to the unmended map and must leave the other finding in place:
  // here the count stays 1, and in the next check the two spaces stay.
  EXPECT_EQ(edited(map, all[0]["edit"]["changes"][kUri]), "1\n0 0 10 0\n1\n1\n3 4\n5 6\n");
  EXPECT_EQ(edited(map, all[1]["edit"]["changes"][kUri]), "1\n0  0 10 0\n1\n2\n3 4\n5 6\n");
  ASSERT_EQ(all[2]["edit"]["changes"][kUri].size(), 2u);
  EXPECT_EQ(edited(map, all[2]["edit"]["changes"][kUri]), mended);
}

// What each count counts, on hover, and the lines that fold under it.
TEST(LspServerTest, CountsSayWhatTheyCountAndFoldWhatFollows) {
  const char* map = "2\n0 0 10 0\n0 0 0 10\n2\n3\n1 2\n3 4\n5 6\n0\n";
  std::string requests = initialize() + open(map);
  for (int line = 0; line < 9; ++line)
    requests +=
        request(10 + line, "textDocument/hover", {{"textDocument", at()}, {"position", position(line, 0)}});
  requests += request(1, "textDocument/foldingRange", {{"textDocument", at()}});
  const Session session = serve(requests);
  const auto hover = [&session](int line) {
    const json result = session.responseTo(10 + line)["result"];
    // Hover over nothing gives a null result, which has no contents to read; the text in its place
    // makes a failed check legible.
    return result.is_null() ? std::string("(none)") : result["contents"]["value"].get<std::string>();
  };
  EXPECT_EQ(hover(0), "path count: 2 paths, lines 2 to 3");
  EXPECT_EQ(hover(3), "pond count: 2 ponds");
  EXPECT_EQ(hover(4), "pond 0: 3 vertices, lines 6 to 8");
  // A pond without vertices names no lines, as there are none to name.
  EXPECT_EQ(hover(8), "pond 1: 0 vertices");
  EXPECT_EQ(session.responseTo(1)["result"],
            json::array({{{"startLine", 0}, {"endLine", 2}, {"kind", "region"}},
                         {{"startLine", 4}, {"endLine", 7}, {"kind", "region"}}}));
  // A map ponddist stops on has neither.
  const Session stopped =
      serve(initialize() + open("3\n0 0\n") +
            request(1, "textDocument/hover", {{"textDocument", at()}, {"position", position(0, 0)}}) +
            request(2, "textDocument/foldingRange", {{"textDocument", at()}}));
  EXPECT_EQ(stopped.responseTo(1)["result"], nullptr);
  EXPECT_EQ(stopped.responseTo(2)["result"], json::array());
}

// The project file nearest above a document's file holds for it, as for
// check: its warnings, its exclusions; one that cannot be read is said once
// and the editor's settings hold alone.
TEST(LspServerTest, TakesTheProjectFileAboveTheDocument) {
  // An array, not a pointer to a literal, because mkdtemp writes the folder's name over the six
  // X's.
  char folder[] = "/tmp/pondmap-lsp-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string root = folder;
  std::filesystem::create_directory(root + "/old");
  const auto writeSettings = [&root](const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the settings are on disk
    // before a server starts. Opening it also empties the file, so a second call replaces the
    // first settings.
    std::ofstream(root + "/pondmap.toml") << text;
  };
  writeSettings("exclude = [\"old\"]\n[check]\nwarnings = [\"no-tab-in-field\"]\n");
  // Neither map is written to disk: the text comes from didOpen, and the paths serve to find the
  // project file.
  const std::string uri = "file://" + root + "/a.map", excluded = "file://" + root + "/old/b.map";
  const auto codes = [](const json& published) {
    std::vector<std::string> found;
    for (const json& diagnostic : published["params"]["diagnostics"]) found.push_back(diagnostic["code"]);
    return found;
  };
  const Session session = serve(initialize() + open(kMap, uri.c_str()) + open(kMap, excluded.c_str()));
  // Turning off the tab warning does not change how the line is read, so the error the tab causes
  // remains.
  EXPECT_EQ(codes(session.sent[1]), std::vector<std::string>({"too-few-fields"}));
  // An excluded document still gets its publication, with an empty list.
  EXPECT_EQ(codes(session.sent[2]), std::vector<std::string>());
  writeSettings("[check]\nwarnings = [\"no-such\"]\n");
  const json change = {{"textDocument", {{"uri", uri}, {"version", 2}}},
                       {"contentChanges", {{{"text", kMap}}}}};
  const Session broken =
      serve(initialize() + open(kMap, uri.c_str()) + notification("textDocument/didChange", change));
  // The four are initialize's answer, the message, and one publication each for the open and the
  // change. A fifth would mean that the problem was said again on the change.
  ASSERT_EQ(broken.sent.size(), 4u);  // the problem said once, before the first diagnostics
  EXPECT_EQ(broken.sent[1]["method"], "window/showMessage");
  EXPECT_EQ(broken.sent[1]["params"]["message"],
            "pondmap: " + root +
                "/pondmap.toml:2:13: \"such\" is no warning; pondmap check --list-warnings names them");
  // The project file turned nothing off once it failed to load, so the tab warning is back beside
  // the error.
  EXPECT_EQ(codes(broken.sent[3]), std::vector<std::string>({"tab-in-field", "too-few-fields"}));
  std::filesystem::remove_all(root);
  // A folder deeper than any file system holds is looked through one folder
  // after the other, not by a call for each.
  std::string deep = "file:///";
  for (int i = 0; i < 200000; ++i) deep += "a/";
  const Session far = serve(initialize() + open(kMap, (deep + "b.map").c_str()));
  EXPECT_EQ(codes(far.sent[1]), std::vector<std::string>({"tab-in-field", "too-few-fields"}));
}

// What fmt drops is said in the editor's log, in fmt's words, before the
// edit that drops it; not where the project's settings make fmt quiet.
TEST(LspServerTest, LogsWhatFormattingDrops) {
  char folder[] = "/tmp/pondmap-lsp-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string root = folder, uri = "file://" + root + "/a.map";
  // Two empty lines follow "3 4", and these are the "2 lines" the log message counts.
  const std::string blankAfter = "1\n0 0 10 0\n1\n2\n0 5\n3 4\n\n\n";
  const std::string formatting = request(1, "textDocument/formatting",
                                         {{"textDocument", at(uri.c_str())}, {"options", {{"tabSize", 2}}}});
  const Session said = serve(initialize() + open(blankAfter, uri.c_str()) + formatting);
  // Initialize's answer, the diagnostics, the log message, then the formatting answer; sent[2]
  // being the log message shows that it comes before the edit.
  ASSERT_EQ(said.sent.size(), 4u);
  EXPECT_EQ(said.sent[2]["method"], "window/logMessage");
  EXPECT_EQ(
      said.sent[2]["params"],
      json({{"type", 3}, {"message", "pondmap: " + root + "/a.map: dropped 2 lines after the last vertex"}}));
  EXPECT_EQ(said.responseTo(1)["result"][0]["newText"], "1\n0 0 10 0\n1\n2\n0 5\n3 4\n");
  std::ofstream(root + "/pondmap.toml") << "[fmt]\nquiet = true\n";
  const Session quiet = serve(initialize() + open(blankAfter, uri.c_str()) + formatting);
  // One message fewer than above, the log message, while the edit is unchanged: quiet silences the
  // notice and not the formatting.
  ASSERT_EQ(quiet.sent.size(), 3u);
  EXPECT_EQ(quiet.responseTo(1)["result"][0]["newText"], "1\n0 0 10 0\n1\n2\n0 5\n3 4\n");
  std::filesystem::remove_all(root);
}

// A setting the editor gets wrong is shown once, and the defaults hold:
// the server still answers everything after initialize.
TEST(LspServerTest, SettingsThatCannotBeTakenAtInitializeLeaveTheDefaults) {
  // In the last entry the length 3 is given so that the zero byte and the b after it are kept;
  // from a bare literal the string would end at "a".
  const json badOptions[] = {
      {{"warnings", {"no-emty-field"}}},
      {{"config", 5}},
      {{"isolated", "yes"}},
      {{"config", std::string("a\0b", 3)}},
  };
  for (const json& options : badOptions) {
    SCOPED_TRACE(options.dump());
    const Session session = serve(
        request(0, "initialize", {{"capabilities", json::object()}, {"initializationOptions", options}}) +
        notification("initialized") + open(kMap) +
        request(1, "textDocument/hover", {{"textDocument", at()}, {"position", position(0, 0)}}));
    ASSERT_GE(session.sent.size(), 4u);
    // Bad options must not turn initialize into an error, or the editor would have no server at
    // all; the complaint follows as a separate message.
    EXPECT_TRUE(session.sent[0].contains("result"));
    EXPECT_EQ(session.sent[1]["method"], "window/showMessage");
    // rfind with position 0 looks at the very start, so this tests the prefix and allows any
    // reason after it.
    EXPECT_EQ(session.sent[1]["params"]["message"].get<std::string>().rfind("pondmap: settings: ", 0), 0u);
    EXPECT_EQ(session.lastNotification("textDocument/publishDiagnostics")["diagnostics"].size(), 2u);
    EXPECT_TRUE(session.responseTo(1).contains("result"));
  }
}

TEST(LspServerTest, InlayHintsCoverTheLinesAsked) {
  const char* map = "1\n0 0 10 0\n1\n3\n0 5\n3 4\n-1 -1\n";
  const auto hintsOf = [&](int first, int last) {
    return serve(initialize() + open(map) +
                 request(1, "textDocument/inlayHint",
                         {{"textDocument", at()},
                          {"range", {{"start", position(first, 0)}, {"end", position(last, 0)}}}}))
        .responseTo(1)["result"];
  };
  // The range asked for is empty, from (5, 0) to (5, 0), yet the whole line counts. The hint sits
  // at character 3, after "3 4".
  EXPECT_EQ(
      hintsOf(5, 5),
      json::array(
          {{{"position", position(5, 3)}, {"label", "height 4.000000 (path 0)"}, {"paddingLeft", true}}}));
  const json all = hintsOf(0, 99);
  ASSERT_EQ(all.size(), 3u);
  // Vertex (-1, -1) lies before the path's start at (0, 0). Its height is 1, measured to the line
  // y = 0 extended, where the distance to the nearest end would be about 1.414.
  EXPECT_EQ(all[2]["label"], "height 1.000000 (path 0)");
  EXPECT_EQ(hintsOf(0, 3), json::array());
}

TEST(LspServerTest, CountsPositionsInTheUnitsNegotiated) {
  // "é" is two bytes and one UTF-16 unit; "😀" four bytes and two units.
  const std::string map = "1\né😀 0 1 1\n0\n";
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8);
    const Session session = serve(initialize(utf8) + open(map));
    const json diagnostic = session.lastNotification("textDocument/publishDiagnostics")["diagnostics"][0];
    // The bad first field is 2 + 4 = 6 units long in UTF-8 and 1 + 2 = 3 in UTF-16. A server
    // counting characters would say 2 and fail both ways.
    EXPECT_EQ(diagnostic["range"]["end"], position(1, utf8 ? 6 : 3));
  }
}

TEST(LspServerTest, AnswersWhatItCannotServeWithTheProtocolsErrors) {
  struct Case {
    const char* name;
    std::string input;
    json id;
    int code;
  };
  const std::string ready = initialize();
  // The id is the one the error has to carry: the request's own where it could be read, and null
  // where the message is no JSON, is refused as a whole, or has an id of a type that cannot be
  // one. Most inputs start with ready, since before initialize a request gets -32002 whatever else
  // is wrong with it.
  const Case cases[] = {
      {"before initialize", request(1, "textDocument/hover"), 1, -32002},
      {"not JSON", ready + framed("{\"id\": 1,"), nullptr, -32700},
      {"not an object", ready + framed("[1, 2]"), nullptr, -32600},
      {"an id that is no id", ready + framed(R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})"), nullptr,
       -32600},
      {"no method", ready + framed(R"({"jsonrpc":"2.0","id":1})"), 1, -32600},
      {"unknown method", ready + request(1, "textDocument/rename"), 1, -32601},
      {"params of the wrong type", ready + request(1, "textDocument/hover", {{"textDocument", 5}}), 1,
       -32602},
      {"a position beyond 64 bits",
       ready + open(kMap) +
           request(1, "textDocument/hover",
                   {{"textDocument", at()}, {"position", {{"line", 1e300}, {"character", 0}}}}),
       1, -32602},
      {"initialize twice", ready + initialize(), 0, -32600},
      {"after shutdown", ready + request(9, "shutdown") + request(1, "textDocument/hover"), 1, -32600},
      {"no length", ready + "Content-Type: x\r\n\r\n{}", nullptr, -32700},
      // 130,000 arrays within each other once overran the stack.
      {"nested deeper than any message",
       ready + framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":)" +
                      std::string(130000, '[') + std::string(130000, ']') + "}"),
       nullptr, -32600},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Session session = serve(test.input);
    // Keeps the last error sent. Should there be none, the id reads as null and would match the
    // cases that expect null, so it is the check of the code that catches a missing error.
    json error;
    for (const json& message : session.sent) {
      if (message.contains("error")) error = message;
    }
    EXPECT_EQ(error["id"], test.id);
    EXPECT_EQ(error["error"]["code"], test.code);
  }
}

TEST(LspServerTest, AnswersRequestsOnDocumentsItDoesNotHoldWithNull) {
  const Session session =
      serve(initialize() + request(1, "textDocument/formatting", {{"textDocument", at()}}));
  // Compares the whole message, so an error member beside the result would fail too.
  EXPECT_EQ(session.responseTo(1), json({{"jsonrpc", "2.0"}, {"id", 1}, {"result", nullptr}}));
}

// A notification has no id and so no answer to put an error in; the log is where the problem
// shows. The shutdown stands after exit on purpose: were it still read, an answer to it would
// appear.
TEST(LspServerTest, ExitsWithOneWithoutShutdownAndLogsNotificationsItCannotRead) {
  const Session session =
      serve(initialize() + notification("textDocument/didOpen", {{"textDocument", {{"uri", 1}}}}) +
            notification("exit") + request(1, "shutdown"));
  EXPECT_EQ(session.status, 1);
  EXPECT_EQ(session.log, "pondmap lsp: textDocument/didOpen: \"uri\" must be a string\n");
  EXPECT_EQ(session.responseTo(1), nullptr);  // nothing is read after exit
}

// The "%" is followed by ".m", which are not two hexadecimal digits. The server has to take it as
// it stands and publish under the same URI.
TEST(LspServerTest, ReadsAFileUriWithAPercentThatEscapesNothing) {
  const Session session = serve(initialize() + open("1\n0 0 10 0\n1\n1\n3 4 9\n", "file:///m/100%.map"));
  EXPECT_EQ(session.log, "");
  EXPECT_EQ(session.lastNotification("textDocument/publishDiagnostics")["uri"], "file:///m/100%.map");
}

// The server holds a bounded number of documents; one it let go of answers
// as a closed one, until a change of its whole text brings it back.
TEST(LspServerTest, HoldsABoundedNumberOfDocuments) {
  const std::string map = "1\n0 0 10 0\n1\n1\n3 4\n";
  std::string input = initialize();
  const auto uriOf = [](int n) { return "file:///m/" + std::to_string(n) + ".map"; };
  // Opens 1001 documents, 0 to 1000, so that a server holding at most 1000 has let the first one
  // go. The bound may be lowered without touching this test, as long as the newest document is
  // kept.
  for (int n = 0; n <= 1000; ++n) input += open(map, uriOf(n).c_str());
  const json hoverFirst = {{"textDocument", at(uriOf(0).c_str())}, {"position", position(4, 0)}};
  const json hoverLast = {{"textDocument", at(uriOf(1000).c_str())}, {"position", position(4, 0)}};
  input += request(1, "textDocument/hover", hoverFirst) + request(2, "textDocument/hover", hoverLast);
  // The change carries the whole text, which is all the server needs to hold the document again
  // without a new didOpen.
  input += notification("textDocument/didChange", {{"textDocument", {{"uri", uriOf(0)}, {"version", 2}}},
                                                   {"contentChanges", {{{"text", map}}}}});
  input += request(3, "textDocument/hover", hoverFirst);
  const Session session = serve(input);
  EXPECT_EQ(session.responseTo(1)["result"], nullptr);
  EXPECT_NE(session.responseTo(2)["result"], nullptr);
  EXPECT_NE(session.responseTo(3)["result"], nullptr);
  // Neither letting a document go nor bringing it back is treated as a problem to log.
  EXPECT_EQ(session.log, "");
}

TEST(LspServerTest, TakesAHugeDocument) {
  std::string map = "1\n0 0 10 0\n1\n1\n3 4\n";
  // Adds 40 MiB as one line with no end, after the last vertex; the map before it has to be read
  // and measured as usual.
  map += std::string(size_t{40} << 20, 'x');
  const Session session =
      serve(initialize() + open(map) +
            request(1, "textDocument/hover", {{"textDocument", at()}, {"position", position(4, 0)}}));
  EXPECT_EQ(session.responseTo(1)["result"]["contents"]["value"],
            "pond 0 vertex 0  (3, 4)\nsmallest height 4.000000, from path 0  (0, 0) to (10, 0)");
}

// Random sessions of whole and broken messages: whatever comes, the server
// answers every request that arrives framed whole, once, and ends at the
// end of its input.
TEST(LspServerTest, AnswersEveryFramedRequestOfMutatedSessions) {
  // The fixed seed makes the run repeatable with one compiler and library. Distributions and the
  // order in which arguments are evaluated may differ elsewhere, so take a failing session from
  // the trace and not from the run's number.
  std::mt19937 random(20261216);
  // Both ends are included, hence the size() - 1 where an index is drawn. Low must not exceed
  // high, so the lists drawn from must not be empty.
  const auto between = [&random](size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(random);
  };
  const std::vector<std::string> maps = {kMap,
                                         "",
                                         "1\n0 0 1 1\n1\n3\n0 0\n5 5\n9 1\n",
                                         std::string(kByteOrderMark) + "2\r\n1,2,3,4\r\n",
                                         "3\n1 2 3 4\n",
                                         "1\n0 0 0 0\n1\n1\n0 0 é\n"};
  // Shutdown may fall in mid-session; the requests after it still count, since an error is an
  // answer too. Do not add exit here: nothing is read after it, and the requests that follow would
  // stay unanswered.
  const std::vector<std::string> methods = {"textDocument/hover",
                                            "textDocument/formatting",
                                            "textDocument/codeAction",
                                            "textDocument/inlayHint",
                                            "textDocument/documentSymbol",
                                            "workspace/symbol",
                                            "shutdown"};
  const auto someValue = [&]() -> json {
    switch (between(0, 6)) {
      case 0:
        return nullptr;
      case 1:
        // The cast comes before the subtraction because between returns an unsigned number: 0 - 5
        // would wrap round instead of giving -5.
        return static_cast<int64_t>(between(0, 20)) - 5;
      case 2:
        return 1e300;
      case 3:
        return "x";
      case 4:
        return json::array({1, "a"});
      case 5:
        return position(static_cast<int>(between(0, 8)), static_cast<int>(between(0, 12)));
      default:
        return {{"start", position(0, 0)}, {"end", position(static_cast<int>(between(0, 9)), 0)}};
    }
  };
  for (int run = 0; run < 1500; ++run) {
    // About one session in ten starts without initialize; its requests are then expected to be
    // answered with errors.
    std::string input = between(0, 9) == 0 ? "" : initialize(between(0, 1) == 1);
    std::vector<std::string> ids;  // the requests framed whole, by id
    size_t broken = 0;             // messages framed whole with a byte changed
    const size_t amount = between(1, 12);
    for (size_t i = 0; i < amount; ++i) {
      json params = {
          {"textDocument", {{"uri", kUri}, {"version", 1}, {"text", maps[between(0, maps.size() - 1)]}}},
          {"position", position(static_cast<int>(between(0, 7)), static_cast<int>(between(0, 9)))},
          {"range", {{"start", position(0, 0)}, {"end", position(static_cast<int>(between(0, 9)), 0)}}},
          {"contentChanges", {{{"text", maps[between(0, maps.size() - 1)]}}}}};
      if (between(0, 2) == 0) {  // some member of the wrong type
        const char* keys[] = {"textDocument", "position", "range", "contentChanges"};
        params[keys[between(0, 3)]] = someValue();
      }
      const std::string id = std::to_string(i);
      std::string message;
      switch (between(0, 5)) {
        case 0:
          message = notification("textDocument/didOpen", params);
          break;
        case 1:
          message = notification("textDocument/didChange", params);
          break;
        default:
          message = request(id, methods[between(0, methods.size() - 1)], params);
          break;
      }
      // Looked for before the message is damaged, since the changed byte may fall in the id
      // itself. No member of params is called id, so a notification does not match.
      const bool isRequest = message.find("\"id\"") != std::string::npos;
      switch (between(0, 7)) {
        // Changing bytes after the blank line leaves the stated length true, so the next message
        // is still found. The id is not recorded, as the result may be a notification, a request
        // with another id or no JSON; it counts as broken and may bring one answer or none.
        case 0: {  // a byte of the body changed: still framed, perhaps no longer JSON or a request
          const size_t body = message.find("\r\n\r\n") + 4;
          message[between(body, message.size() - 1)] = static_cast<char>(between(0, 255));
          ++broken;
          break;
        }
        case 1:  // cut short, its length still whole: all that follows is its body
          message.resize(between(0, message.size() - 1));
          // The break leaves just the switch, so the counter is set to end the loop as well. The
          // cut message is still appended below, as the last of the session.
          i = amount;
          break;
        default:
          if (isRequest) ids.push_back(id);
      }
      input += message;
    }
    SCOPED_TRACE(input);
    const Session session = serve(input);
    size_t answers = 0;
    // Results and errors both carry an id, even if null, while publications and other
    // notifications have none.
    for (const json& sent : session.sent) answers += sent.contains("id") ? 1U : 0U;
    // Besides the requests: initialize's answer, and one at most for each
    // broken message.
    const size_t initialized =
        input.starts_with(initialize(false)) || input.starts_with(initialize(true)) ? 1 : 0;
    // With 5 whole requests, initialize and 2 broken messages there must be 6 to 8 answers. The
    // lower bound finds a request left unanswered, the upper one a request answered twice beyond
    // what broken messages allow.
    ASSERT_GE(answers, ids.size() + initialized);
    ASSERT_LE(answers, ids.size() + initialized + broken);
    for (const std::string& id : ids) {
      // The count alone could be met by answers to broken messages, so each whole request is also
      // looked up by its id.
      ASSERT_NE(session.responseTo(id), nullptr) << id;
    }
  }
}

}  // namespace

}  // namespace pondmap::lsp
