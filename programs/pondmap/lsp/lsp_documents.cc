/*
 * Tracks the held texts in a map, a queue ordered by last hold and a byte total, which must change
 * together; only holding a document moves it to the back of the queue, looking it up does not.
 */
#include "lsp/lsp_documents.h"

#include <algorithm>
#include <utility>

namespace pondmap::lsp {

const Document& Documents::holdDocument(Document document) {
  // Dropping the old copy first keeps its bytes from being counted twice and its URI from being
  // queued twice.
  forgetDocument(document.uri);
  const std::string uri = document.uri;
  heldBytes_ += document.text.size();
  used_.push_back(uri);
  documents_.insert_or_assign(uri, std::move(document));
  // Stops at one document, so a text over mostBytes_ by itself is still held.
  while (used_.size() > 1 && (heldBytes_ > mostBytes_ || used_.size() > mostDocuments_)) {
    const auto oldest = documents_.find(used_.front());
    heldBytes_ -= oldest->second.text.size();
    documents_.erase(oldest);
    used_.pop_front();
  }
  return documents_.at(uri);
}

bool Documents::forgetDocument(const std::string& uri) {
  const auto found = documents_.find(uri);
  if (found == documents_.end()) return false;
  heldBytes_ -= found->second.text.size();
  used_.erase(std::find(used_.begin(), used_.end(), uri));
  documents_.erase(found);
  return true;
}

const Document* Documents::heldDocument(const std::string& uri) const {
  const auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

std::vector<std::string> Documents::heldUris() const {
  std::vector<std::string> uris;
  for (const auto& [uri, document] : documents_) uris.push_back(uri);
  return uris;
}

}  // namespace pondmap::lsp
