#!/usr/bin/env bash
# Installs what is missing, builds the game, starts the development back end on a free loopback
# port and plays. Without a display it plays a headless autopilot run instead and prints it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target orvanflarn

data_dir=${ORVAN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/orvanflarn}
mkdir -p "$data_dir"
chmod 700 "$data_dir"

# The back end keeps its users beside the game's own data, so an account survives restarts.
server_out=$(mktemp)
node devserver/src/server.js --port 0 --users "$data_dir/devserver-users.json" --quiet \
    >"$server_out" 2>"$data_dir/devserver.log" &
server_pid=$!
cleanup() {
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -f "$server_out"
}
trap cleanup EXIT INT TERM

port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening \([0-9]*\)$/\1/p' "$server_out" | head -n 1)
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "The development back end did not start; see $data_dir/devserver.log" >&2
    exit 1
fi

args=(--server "http://127.0.0.1:$port/" --data-dir "$data_dir")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: playing a headless autopilot run instead."
    "$build_dir/orvanflarn" "${args[@]}" --headless --autoplay avoid "$@"
else
    "$build_dir/orvanflarn" "${args[@]}" "$@"
fi
