# Helpers shared by the shell benchmarks: a free port, a tarnel-server on a temporary data
# directory, and waiting for an address to answer.
BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BENCH_BUILD_DIR="$(cd "$BENCH_ROOT" && realpath -m "${TARNEL_BUILD_DIR:-build/release}")"
SERVER_BIN="$BENCH_BUILD_DIR/server/tarnel-server"

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()' 2>/dev/null ||
    node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'
}

wait_for() {  # wait_for URL: up to 20 s
  for _ in $(seq 1 200); do curl -fs -o /dev/null "$1" && return 0; sleep 0.1; done
  echo "bench: $1 did not answer" >&2; cat "${BENCH_LOG:-/dev/null}" >&2 2>/dev/null; return 1
}

start_tarnel_server() {  # start_tarnel_server PORT DATA_DIR [flags...]; sets SERVER_PID
  local port="$1" dir="$2"; shift 2
  BENCH_LOG="$dir.log"
  "$SERVER_BIN" --port "$port" --data-dir "$dir" --log-level warn --registration open "$@" >"$BENCH_LOG" 2>&1 &
  SERVER_PID=$!
  wait_for "http://127.0.0.1:$port/api/health"
}
