-- One editing session in Neovim's own LSP client, headless, over one map
-- file: pondmap lsp started as a user's configuration starts it, then what
-- the user sees recorded as JSON for check_neovim_lsp.py to compare with
-- pondmap's commands.
--   PONDMAP=... CONFIG_FILE=... MAP_FILE=... HOVER_LINE=N RESULT_FILE=... \
--     nvim --headless --clean -c 'luafile neovim_session.lua'
local pondmap = os.getenv('PONDMAP')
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
  -- The README's configuration, with pondmap where the test has it.
  vim.env.PATH = vim.fn.fnamemodify(pondmap, ':h') .. ':' .. vim.env.PATH
  dofile(os.getenv('CONFIG_FILE'))
  vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('MAP_FILE')))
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
