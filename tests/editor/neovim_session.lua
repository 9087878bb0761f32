-- One editing session in Neovim's own LSP client, headless, over one map
-- file: pondmap lsp started by the user's configuration (the README's, as
-- init.lua), then what the user sees recorded as JSON for
-- check_neovim_lsp.py to compare with pondmap's commands. With NAVIGATE,
-- also what a user does to find their way: go to definition, highlight,
-- and what Neovim 0.7 asks for but cannot show (semantic tokens, folds).
--   MAP_FILE=... OTHER_MAP=... HOVER_LINE=N NAVIGATE=1 RESULT_FILE=... \
--     nvim --headless -u init.lua -i NONE -c 'luafile neovim_session.lua'
local result = { log = {} }

local function finish()
  local out = io.open(os.getenv('RESULT_FILE'), 'w')
  out:write(vim.fn.json_encode(result))
  out:close()
  vim.cmd('qall!')
end

local function text_of(buf)
  local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  local text = table.concat(lines, '\n')
  if vim.bo[buf].eol then text = text .. '\n' end
  return text
end

-- From the path count (line 1) to what it counts, as gd jumps; the closest
-- pair highlighted, as <Space>h asks; the tokens and folds, asked for.
local function navigate(client, buf, document)
  result.keys = vim.fn.maparg('gd', 'n') ~= '' and vim.fn.maparg('K', 'n') ~= ''
  vim.api.nvim_win_set_cursor(0, { 1, 0 })
  vim.api.nvim_feedkeys('gd', 'x', false)
  vim.wait(5000, function() return vim.api.nvim_win_get_cursor(0)[1] ~= 1 end)
  result.definition_line = vim.api.nvim_win_get_cursor(0)[1]
  vim.api.nvim_win_set_cursor(0, { 1, 0 })
  vim.lsp.buf.document_highlight()
  local references = vim.api.nvim_create_namespace('vim_lsp_references')
  vim.wait(5000, function() return #vim.api.nvim_buf_get_extmarks(buf, references, 0, -1, {}) > 0 end)
  result.highlighted = {}
  for _, mark in ipairs(vim.api.nvim_buf_get_extmarks(buf, references, 0, -1, {})) do
    table.insert(result.highlighted, mark[2] + 1)
  end
  local tokens = client.request_sync('textDocument/semanticTokens/full', { textDocument = document }, 5000, buf)
  result.tokens = tokens and tokens.result and tokens.result.data or vim.NIL
  local folds = client.request_sync('textDocument/foldingRange', { textDocument = document }, 5000, buf)
  result.folds = folds and folds.result or vim.NIL
end

local ok, failure = pcall(function()
  -- Diagnostics are counted as they arrive, and kept as sent, before
  -- Neovim shows them.
  local published = 0
  local show = vim.lsp.handlers['textDocument/publishDiagnostics']
  vim.lsp.handlers['textDocument/publishDiagnostics'] = function(err, params, ctx, config)
    published = published + 1
    result.published = params
    show(err, params, ctx, config)
  end
  -- A *.map that is no map file (a JavaScript source map): no server.
  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('OTHER_MAP')))
  result.other_filetype = vim.bo.filetype
  result.other_clients = #vim.tbl_keys(vim.lsp.buf_get_clients(0))
  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('MAP_FILE')))
  result.filetype = vim.bo.filetype
  local buf = vim.api.nvim_get_current_buf()
  assert(vim.wait(10000, function() return published > 0 end), 'no diagnostics were published')
  local client_id = next(vim.lsp.buf_get_clients(buf))
  local client = vim.lsp.get_client_by_id(client_id)
  result.offset_encoding = client.offset_encoding

  -- What Neovim shows: its own diagnostics, positions in bytes of the line.
  result.diagnostics = {}
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    table.insert(result.diagnostics, {
      lnum = d.lnum, col = d.col, end_lnum = d.end_lnum, end_col = d.end_col,
      severity = d.severity, message = d.message, code = d.user_data.lsp.code or vim.NIL,
      related = d.user_data.lsp.relatedInformation or {},
    })
  end

  local document = { uri = vim.uri_from_bufnr(buf) }
  local hover_line = tonumber(os.getenv('HOVER_LINE') or '')
  if hover_line then
    local answer = client.request_sync('textDocument/hover',
      { textDocument = document, position = { line = hover_line, character = 0 } }, 5000, buf)
    result.hover = answer and answer.result and answer.result.contents.value or vim.NIL
  end

  if os.getenv('NAVIGATE') then navigate(client, buf, document) end

  -- The mend, applied as a user applies a code action.
  local original = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  local actions = client.request_sync('textDocument/codeAction', {
    textDocument = document,
    range = { start = { line = 0, character = 0 }, ['end'] = { line = 0, character = 0 } },
    context = { diagnostics = {} },
  }, 5000, buf)
  result.actions = #(actions.result or {})
  if result.actions > 0 then
    vim.lsp.util.apply_workspace_edit(actions.result[1].edit, client.offset_encoding)
    result.mended = text_of(buf)
    vim.api.nvim_buf_set_lines(buf, 0, -1, false, original)
  end

  -- Formatting, as :lua vim.lsp.buf.formatting_sync() does it on save.
  vim.lsp.buf.formatting_sync(nil, 5000)
  result.formatted = text_of(buf)
end)
if not ok then result.failure = tostring(failure) end
finish()
