// pondmap lsp: a language server for map files, speaking the Language
// Server Protocol to an editor. It publishes check's diagnostics as a
// document is opened and changed, formats as fmt does, offers check --fix's
// mends as a code action, and shows the distances on hover, as inlay hints
// and as the document's symbols.
#ifndef PONDMAP_LSP_SERVER_H_
#define PONDMAP_LSP_SERVER_H_

#include "lsp/lsp_transport.h"

namespace pondmap::lsp {

// Serve until the exit notification or the end of the input. Returns the
// exit status the protocol asks for: 0 on exit after shutdown, else 1.
int serve(const Streams& streams);

}  // namespace pondmap::lsp

#endif  // PONDMAP_LSP_SERVER_H_
