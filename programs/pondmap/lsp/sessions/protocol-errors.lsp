# What a client gets wrong, answered with the protocol's own errors; the
# server lives on through all of it.
# Before initialize: refused.
--> {"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":{}}
<-- {"error":{"code":-32002,"message":"the server is not initialized yet"},"id":1,"jsonrpc":"2.0"}
--> {"jsonrpc":"2.0","id":2,"method":"initialize","params":{"capabilities":{"general":{"positionEncodings":["utf-8","utf-16"]}}}}
<-- {"id":2,"jsonrpc":"2.0","result":{"capabilities":{"codeActionProvider":{"codeActionKinds":["quickfix","source.fixAll"]},"definitionProvider":true,"diagnosticProvider":{"interFileDependencies":false,"workspaceDiagnostics":false},"documentFormattingProvider":true,"documentHighlightProvider":true,"documentSymbolProvider":true,"foldingRangeProvider":true,"hoverProvider":true,"inlayHintProvider":true,"positionEncoding":"utf-8","semanticTokensProvider":{"full":true,"legend":{"tokenModifiers":[],"tokenTypes":["keyword","function","namespace","type","number"]}},"textDocumentSync":{"change":1,"openClose":true}},"serverInfo":{"name":"pondmap","version":"VERSION"}}}
--> {"jsonrpc":"2.0","method":"initialized","params":{}}
# A method it does not serve, and a notification it does not know (let be).
--> {"jsonrpc":"2.0","id":3,"method":"workspace/symbol","params":{"query":""}}
<-- {"error":{"code":-32601,"message":"no method workspace/symbol"},"id":3,"jsonrpc":"2.0"}
--> {"jsonrpc":"2.0","method":"$/setTrace","params":{"value":"off"}}
# Params of the wrong shape.
--> {"jsonrpc":"2.0","id":4,"method":"textDocument/hover","params":{"textDocument":{"uri":7}}}
<-- {"error":{"code":-32602,"message":"\"uri\" must be a string"},"id":4,"jsonrpc":"2.0"}
# Positions counted in UTF-8 bytes, as negotiated: past the "é" of a text
# the reader stops on.
--> {"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///m.map","languageId":"pondmap","version":1,"text":"1\n0 0 1 é\n"}}}
<-- {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[{"code":"not-an-integer","message":"end y: \"é\" is not an integer; read as 0","range":{"end":{"character":8,"line":1},"start":{"character":6,"line":1}},"severity":2,"source":"pondmap"},{"code":"bad-count","message":"pond count: parsing \"\": invalid syntax","range":{"end":{"character":8,"line":1},"start":{"character":8,"line":1}},"relatedInformation":[{"location":{"range":{"end":{"character":8,"line":1},"start":{"character":8,"line":1}},"uri":"file:///m.map"},"message":"the file ends before the pond count"}],"severity":1,"source":"pondmap"}],"uri":"file:///m.map","version":1}}
--> {"jsonrpc":"2.0","id":5,"method":"shutdown"}
<-- {"id":5,"jsonrpc":"2.0","result":null}
# After shutdown, any request is an invalid one.
--> {"jsonrpc":"2.0","id":6,"method":"textDocument/documentSymbol","params":{"textDocument":{"uri":"file:///m.map"}}}
<-- {"error":{"code":-32600,"message":"the server is shutting down"},"id":6,"jsonrpc":"2.0"}
--> {"jsonrpc":"2.0","method":"exit"}
status 0
