# An editor opens a map with a tab between two numbers (a warning that
# --fix mends) and asks what an editor asks while one edits it.
--> {"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}}
<-- {"id":0,"jsonrpc":"2.0","result":{"capabilities":{"codeActionProvider":{"codeActionKinds":["quickfix","source.fixAll"]},"definitionProvider":true,"diagnosticProvider":{"interFileDependencies":false,"workspaceDiagnostics":false},"documentFormattingProvider":true,"documentHighlightProvider":true,"documentSymbolProvider":true,"foldingRangeProvider":true,"hoverProvider":true,"inlayHintProvider":true,"positionEncoding":"utf-16","semanticTokensProvider":{"full":true,"legend":{"tokenModifiers":[],"tokenTypes":["keyword","function","namespace","type","number"]}},"textDocumentSync":{"change":1,"openClose":true}},"serverInfo":{"name":"pondmap","version":"VERSION"}}}
--> {"jsonrpc":"2.0","method":"initialized","params":{}}
# Opening it: its diagnostics.
--> {"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///maps/pond.map","languageId":"pondmap","version":1,"text":"1\n0 0 10\t0\n1\n2\n0 5\n3 4\n"}}}
<-- {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[{"code":"tab-in-field","message":"\"10\\t0\" holds a tab, which does not separate fields","range":{"end":{"character":8,"line":1},"start":{"character":4,"line":1}},"severity":2,"source":"pondmap"},{"code":"too-few-fields","message":"path line has 3 fields, needs 4","range":{"end":{"character":8,"line":1},"start":{"character":0,"line":1}},"severity":1,"source":"pondmap"}],"uri":"file:///maps/pond.map","version":1}}
# The mend on the tab's line, and the outline.
--> {"jsonrpc":"2.0","id":1,"method":"textDocument/codeAction","params":{"textDocument":{"uri":"file:///maps/pond.map"},"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":0}},"context":{"diagnostics":[]}}}
<-- {"id":1,"jsonrpc":"2.0","result":[{"diagnostics":[{"code":"tab-in-field","message":"\"10\\t0\" holds a tab, which does not separate fields","range":{"end":{"character":8,"line":1},"start":{"character":4,"line":1}},"severity":2,"source":"pondmap"},{"code":"too-few-fields","message":"path line has 3 fields, needs 4","range":{"end":{"character":8,"line":1},"start":{"character":0,"line":1}},"severity":1,"source":"pondmap"}],"edit":{"changes":{"file:///maps/pond.map":[{"newText":"0 0 10 0","range":{"end":{"character":8,"line":1},"start":{"character":0,"line":1}}}]}},"isPreferred":true,"kind":"quickfix","title":"Mend line 2: tabs, commas or semicolons between numbers made spaces"},{"edit":{"changes":{"file:///maps/pond.map":[{"newText":"0 0 10 0","range":{"end":{"character":8,"line":1},"start":{"character":0,"line":1}}}]}},"kind":"source.fixAll","title":"Mend all (1 mend)"}]}
--> {"jsonrpc":"2.0","id":2,"method":"textDocument/documentSymbol","params":{"textDocument":{"uri":"file:///maps/pond.map"}}}
<-- {"id":2,"jsonrpc":"2.0","result":[]}
# The text mended: no diagnostics left; then what a vertex and the path say.
--> {"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///maps/pond.map","version":2},"contentChanges":[{"text":"1\n0 0 10 0\n1\n2\n0 5\n3 4\n"}]}}
<-- {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[],"uri":"file:///maps/pond.map","version":2}}
--> {"jsonrpc":"2.0","id":3,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///maps/pond.map"},"position":{"line":5,"character":0}}}
<-- {"id":3,"jsonrpc":"2.0","result":{"contents":{"kind":"plaintext","value":"pond 0 vertex 1  (3, 4)\nsmallest height 4.000000, from path 0  (0, 0) to (10, 0)"},"range":{"end":{"character":3,"line":5},"start":{"character":0,"line":5}}}}
--> {"jsonrpc":"2.0","id":4,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///maps/pond.map"},"position":{"line":1,"character":2}}}
<-- {"id":4,"jsonrpc":"2.0","result":{"contents":{"kind":"plaintext","value":"path 0  (0, 0) to (10, 0)\nsmallest height 4.000000, to pond 0 vertex 1  (3, 4)"},"range":{"end":{"character":8,"line":1},"start":{"character":0,"line":1}}}}
--> {"jsonrpc":"2.0","id":5,"method":"textDocument/inlayHint","params":{"textDocument":{"uri":"file:///maps/pond.map"},"range":{"start":{"line":0,"character":0},"end":{"line":6,"character":0}}}}
<-- {"id":5,"jsonrpc":"2.0","result":[{"label":"height 5.000000 (path 0)","paddingLeft":true,"position":{"character":3,"line":4}},{"label":"height 4.000000 (path 0)","paddingLeft":true,"position":{"character":3,"line":5}}]}
--> {"jsonrpc":"2.0","id":6,"method":"textDocument/formatting","params":{"textDocument":{"uri":"file:///maps/pond.map"},"options":{"tabSize":2,"insertSpaces":true}}}
<-- {"id":6,"jsonrpc":"2.0","result":[]}
# Closing it clears its diagnostics; a request on it then answers null.
--> {"jsonrpc":"2.0","method":"textDocument/didClose","params":{"textDocument":{"uri":"file:///maps/pond.map"}}}
<-- {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[],"uri":"file:///maps/pond.map"}}
--> {"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///maps/pond.map"},"position":{"line":0,"character":0}}}
<-- {"id":7,"jsonrpc":"2.0","result":null}
--> {"jsonrpc":"2.0","id":8,"method":"shutdown"}
<-- {"id":8,"jsonrpc":"2.0","result":null}
--> {"jsonrpc":"2.0","method":"exit"}
status 0
