#!/usr/bin/env bash
# Installs what is missing, builds the game, starts the development back end on a free loopback
# port and plays. Without a display it plays a headless autopilot run instead and prints it.
#
# However the script ends (the game closed, Ctrl-C, SIGTERM, SIGHUP, a failed step), the game and
# the back end are stopped with it. Several copies may run at once: each has its own back end on
# its own port.
set -euo pipefail
cd "$(dirname "$0")"

children=()
server_out=""
cleanup() {
    # Ignored, not reset: the stop of the whole group below reaches this shell too.
    trap '' INT TERM HUP
    trap - EXIT
    local pid
    for pid in "${children[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    # Started on its own (its own process group, as from a terminal), the script also stops
    # whatever its children started.
    if [ "$(ps -o pgid= -p $$ | tr -d ' ')" = "$$" ]; then kill -TERM -- "-$$" 2>/dev/null || true; fi
    for pid in "${children[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "$server_out" ] && rm -f "$server_out"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Runs a command as a child that the traps can stop (bash runs a trap only once a foreground
# command has ended), and returns its exit status.
run() {
    "$@" &
    local pid=$! rc=0
    children+=("$pid")
    wait "$pid" || rc=$?
    return "$rc"
}

run bash scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
run cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
run cmake --build "$build_dir" -j"$(nproc)" --target orvanflarn

data_dir=${ORVAN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/orvanflarn}
mkdir -p "$data_dir"
chmod 700 "$data_dir"

# The back end keeps its users beside the game's own data, so an account survives restarts.
server_out=$(mktemp)
node devserver/src/server.js --port 0 --users "$data_dir/devserver-users.json" --quiet \
    >"$server_out" 2>>"$data_dir/devserver.log" &
server_pid=$!
children+=("$server_pid")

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
    run "$build_dir/orvanflarn" "${args[@]}" --headless --autoplay avoid "$@"
else
    run "$build_dir/orvanflarn" "${args[@]}" "$@"
fi
