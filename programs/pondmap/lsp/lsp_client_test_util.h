// A client in memory for the server's tests: it serves a session of bytes
// to their end and keeps every message the server wrote, parsed.
#ifndef PONDMAP_LSP_CLIENT_TEST_UTIL_H_
#define PONDMAP_LSP_CLIENT_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lsp/lsp_server.h"
#include "lsp/lsp_transport.h"

namespace pondmap::lsp {

using json = nlohmann::json;

struct Session {
  std::vector<json> sent;  // what the server wrote, message by message
  std::string log;
  int status;

  // The response to the request `id`.
  json responseTo(const json& id) const {
    for (const json& message : sent) {
      if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
    }
    return nullptr;
  }
  // The params of the last notification `method`.
  json lastNotification(const std::string& method) const {
    json found;
    for (const json& message : sent) {
      if (message.value("method", "") == method) found = message["params"];
    }
    return found;
  }
};

// Serve the bytes `input` to their end.
inline Session serve(const std::string& input) {
  Session session;
  size_t at = 0;
  const Streams streams{[&](char* buffer, size_t size) -> ssize_t {
                          const size_t take = std::min(size, input.size() - at);
                          std::copy_n(input.data() + at, take, buffer);
                          at += take;
                          return static_cast<ssize_t>(take);
                        },
                        [&](std::string_view bytes) {
                          const size_t body = bytes.find("\r\n\r\n");
                          EXPECT_EQ(bytes.substr(0, body),
                                    "Content-Length: " + std::to_string(bytes.size() - body - 4));
                          session.sent.push_back(json::parse(bytes.substr(body + 4)));
                          return true;
                        },
                        [&](std::string_view line) { session.log += std::string(line) + "\n"; }};
  session.status = serve(streams);
  return session;
}

inline std::string request(const json& id, const std::string& method, const json& params = json::object()) {
  return framed(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
}
inline std::string notification(const std::string& method, const json& params = json::object()) {
  return framed(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_CLIENT_TEST_UTIL_H_
