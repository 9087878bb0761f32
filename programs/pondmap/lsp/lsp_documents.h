// The documents the language server holds, bounded: the editor sends a
// whole document with every change, so one let go of to stay within the
// bound is held again at its next change, and until then a request on it
// is answered as for a closed one.
#ifndef PONDMAP_LSP_DOCUMENTS_H_
#define PONDMAP_LSP_DOCUMENTS_H_

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "lsp/lsp_document.h"

namespace pondmap::lsp {

class Documents {
 public:
  // At most `mostBytes` of text in at most `mostDocuments` documents, the
  // one used last always held.
  Documents(size_t mostBytes, size_t mostDocuments) : mostBytes_(mostBytes), mostDocuments_(mostDocuments) {}

  // Hold `document` in place of any of its URI, as the one used last.
  const Document& holdDocument(Document document);

  // Let go of the document `uri`; whether it was held.
  bool forgetDocument(const std::string& uri);

  // The document `uri`, or nothing where it is not held.
  const Document* heldDocument(const std::string& uri) const;

  // The URIs of the documents held.
  std::vector<std::string> heldUris() const;

 private:
  std::map<std::string, Document> documents_;
  std::deque<std::string> used_;  // their URIs, the one used longest ago first
  size_t heldBytes_ = 0;          // their texts, added up
  size_t mostBytes_, mostDocuments_;
};

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_DOCUMENTS_H_
