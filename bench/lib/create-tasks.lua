-- wrk script for bench/workspace-api: creates TOTAL tasks, one per request, spread over the
-- folders in FOLDERS (comma-separated ids). When the last one is answered it writes
-- "<tasks per second> <refused>" to RESULT and stops; the caller then ends wrk.
local total = tonumber(os.getenv("TOTAL") or "10000")
local folders = {}
for id in string.gmatch(os.getenv("FOLDERS") or "", "%d+") do folders[#folders + 1] = id end
local sent, answered, refused, started = 0, 0, 0, nil

local function now_ns()
  local p = io.popen("date +%s%N")
  local t = tonumber(p:read("*l"))
  p:close()
  return t
end

request = function()
  if not started then started = now_ns() end
  sent = sent + 1
  local body = string.format('{"title":"Task %d","description":"Benchmark task","estimated_minutes":30,' ..
    '"priority_id":"medium","tags":[{"name":"bench","color":"#3b82f6"}],"custom_fields":{"ref":"B-%d"}}', sent, sent)
  return wrk.format("POST", "/api/folders/" .. folders[sent % #folders + 1] .. "/tasks", nil, body)
end

response = function(status)
  answered = answered + 1
  if status ~= 201 then refused = refused + 1 end
  if answered == total then
    local seconds = (now_ns() - started) / 1e9
    local out = io.open(os.getenv("RESULT"), "w")
    out:write(string.format("%d %d\n", total / seconds, refused))
    out:close()
    wrk.thread:stop()
  end
end
