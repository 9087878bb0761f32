# An editor that finds its way about a map of bare numbers: each line
# coloured by what it is, from a count to what it counts and from a path or
# vertex to its closest partner, the closest pair marked, hover on a line
# the map is not read from; and the editor's settings, given at the start
# and changed, deciding which warnings show, pushed and pulled alike.
--> {"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{},"initializationOptions":{"warnings":["no-unread-text"]}}}
<-- {"id":0,"jsonrpc":"2.0","result":{"capabilities":{"codeActionProvider":{"codeActionKinds":["quickfix","source.fixAll"]},"definitionProvider":true,"diagnosticProvider":{"interFileDependencies":false,"workspaceDiagnostics":false},"documentFormattingProvider":true,"documentHighlightProvider":true,"documentSymbolProvider":true,"foldingRangeProvider":true,"hoverProvider":true,"inlayHintProvider":true,"positionEncoding":"utf-16","semanticTokensProvider":{"full":true,"legend":{"tokenModifiers":[],"tokenTypes":["keyword","function","namespace","type","number"]}},"textDocumentSync":{"change":1,"openClose":true}},"serverInfo":{"name":"pondmap","version":"VERSION"}}}
--> {"jsonrpc":"2.0","method":"initialized","params":{}}
# The text after the map is a warning the settings turn off.
--> {"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///maps/nav.map","languageId":"pondmap","version":1,"text":"2\n0 0 10 0\n0 3 4 3\n1\n3\n1 1\n5 9\n8 5\nleft over\n"}}}
<-- {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[],"uri":"file:///maps/nav.map","version":1}}
# A token a line: the path count, two paths, the pond count, a vertex count, three vertices.
--> {"jsonrpc":"2.0","id":1,"method":"textDocument/semanticTokens/full","params":{"textDocument":{"uri":"file:///maps/nav.map"}}}
<-- {"id":1,"jsonrpc":"2.0","result":{"data":[0,0,1,0,0,1,0,8,1,0,1,0,7,1,0,1,0,1,2,0,1,0,1,3,0,1,0,3,4,0,1,0,3,4,0,1,0,3,4,0]}}
# From the path count to the paths; from the pond count to each pond's vertex count; from the vertex count to its vertices.
--> {"jsonrpc":"2.0","id":2,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":0,"character":0}}}
<-- {"id":2,"jsonrpc":"2.0","result":[{"range":{"end":{"character":7,"line":2},"start":{"character":0,"line":1}},"uri":"file:///maps/nav.map"}]}
--> {"jsonrpc":"2.0","id":3,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":3,"character":0}}}
<-- {"id":3,"jsonrpc":"2.0","result":[{"range":{"end":{"character":1,"line":4},"start":{"character":0,"line":4}},"uri":"file:///maps/nav.map"}]}
--> {"jsonrpc":"2.0","id":4,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":4,"character":0}}}
<-- {"id":4,"jsonrpc":"2.0","result":[{"range":{"end":{"character":3,"line":7},"start":{"character":0,"line":5}},"uri":"file:///maps/nav.map"}]}
# From path 1 to its closest vertex, and from vertex 1 (5 9) to its closest path.
--> {"jsonrpc":"2.0","id":5,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":2,"character":2}}}
<-- {"id":5,"jsonrpc":"2.0","result":[{"range":{"end":{"character":3,"line":5},"start":{"character":0,"line":5}},"uri":"file:///maps/nav.map"}]}
--> {"jsonrpc":"2.0","id":6,"method":"textDocument/definition","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":6,"character":0}}}
<-- {"id":6,"jsonrpc":"2.0","result":[{"range":{"end":{"character":7,"line":2},"start":{"character":0,"line":2}},"uri":"file:///maps/nav.map"}]}
# A vertex and its partner marked; on the path count, the map's closest pair.
--> {"jsonrpc":"2.0","id":7,"method":"textDocument/documentHighlight","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":6,"character":0}}}
<-- {"id":7,"jsonrpc":"2.0","result":[{"kind":1,"range":{"end":{"character":3,"line":6},"start":{"character":0,"line":6}}},{"kind":1,"range":{"end":{"character":7,"line":2},"start":{"character":0,"line":2}}}]}
--> {"jsonrpc":"2.0","id":8,"method":"textDocument/documentHighlight","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":0,"character":0}}}
<-- {"id":8,"jsonrpc":"2.0","result":[{"kind":1,"range":{"end":{"character":8,"line":1},"start":{"character":0,"line":1}}},{"kind":1,"range":{"end":{"character":3,"line":5},"start":{"character":0,"line":5}}}]}
# Hover on the line after the map.
--> {"jsonrpc":"2.0","id":9,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///maps/nav.map"},"position":{"line":8,"character":0}}}
<-- {"id":9,"jsonrpc":"2.0","result":{"contents":{"kind":"plaintext","value":"not read: the map ends on line 8, and ponddist reads nothing after it"},"range":{"end":{"character":9,"line":8},"start":{"character":0,"line":8}}}}
# The settings changed: the warning is now an error, published again and pulled.
--> {"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":{"pondmap":{"warnings":["-Werror=unread-text"]}}}}
<-- {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[{"code":"unread-text","message":"text after the last announced vertex is never read","range":{"end":{"character":9,"line":8},"start":{"character":0,"line":8}},"severity":1,"source":"pondmap"}],"uri":"file:///maps/nav.map"}}
--> {"jsonrpc":"2.0","id":10,"method":"textDocument/diagnostic","params":{"textDocument":{"uri":"file:///maps/nav.map"}}}
<-- {"id":10,"jsonrpc":"2.0","result":{"items":[{"code":"unread-text","message":"text after the last announced vertex is never read","range":{"end":{"character":9,"line":8},"start":{"character":0,"line":8}},"severity":1,"source":"pondmap"}],"kind":"full"}}
# Another server's settings leave pondmap's as they are; a warning -W does not take is refused.
--> {"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":{"other":{"warnings":[]}}}}
--> {"jsonrpc":"2.0","method":"workspace/didChangeConfiguration","params":{"settings":{"pondmap":{"warnings":["no-such"]}}}}
<-- {"jsonrpc":"2.0","method":"window/showMessage","params":{"message":"pondmap: settings: warnings: \"such\" is no warning; pondmap check --list-warnings names them","type":1}}
--> {"jsonrpc":"2.0","id":11,"method":"textDocument/diagnostic","params":{"textDocument":{"uri":"file:///maps/nav.map"}}}
<-- {"id":11,"jsonrpc":"2.0","result":{"items":[{"code":"unread-text","message":"text after the last announced vertex is never read","range":{"end":{"character":9,"line":8},"start":{"character":0,"line":8}},"severity":1,"source":"pondmap"}],"kind":"full"}}
--> {"jsonrpc":"2.0","id":12,"method":"shutdown"}
<-- {"id":12,"jsonrpc":"2.0","result":null}
--> {"jsonrpc":"2.0","method":"exit"}
status 0
