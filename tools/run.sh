#!/usr/bin/env bash
# Installs what is missing, builds and starts the client. Without VT_API_BASE_URL the
# client talks to the local development server on 127.0.0.1:8080, so the fixture server
# is started there first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_BUILD_TESTS=ON
cmake --build build/run -j "$(nproc)" --target vt_client vt_fixture_server

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi

server_pid=""
if [ -z "${VT_API_BASE_URL:-}" ]; then
  # Its state file lets the saved login sign in automatically on the next run.
  build/run/tests/vt_fixture_server --port 8080 --state build/run/fixture-state.json &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
fi
build/run/src/vt_client "$@"
