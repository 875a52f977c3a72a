#!/usr/bin/env bash
# Takes a screenshot of each screen that has a UI script in scripts/screens/ (or of the screens
# named on the command line) into docs/screens/<name>.png: a development back end of its own, a
# fresh data folder per screen, the game in a virtual display playing the script.
#
#   scripts/screenshots.sh                 every script
#   scripts/screenshots.sh settings menu   only these
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
game="$build_dir/orvanflarn"
[ -x "$game" ] || { echo "no $game: build the game first" >&2; exit 1; }
mkdir -p docs/screens

work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

node devserver/src/server.js --port 0 --users "$work/users.json" --quiet >"$work/server.out" \
    2>"$work/server.log" &
server_pid=$!
port=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening \([0-9]*\)$/\1/p' "$work/server.out" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the development back end did not start" >&2; exit 1; }

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in scripts/screens/*.ui; do names+=("$(basename "$f" .ui)"); done
fi
for name in "${names[@]}"; do
    data="$work/data-$name"
    mkdir -p "$data"
    # The frames after the script are the screen settling (tweens, the reply's rows).
    xvfb-run -a -s "-screen 0 720x1280x24" "$game" --server "http://127.0.0.1:$port/" \
        --data-dir "$data" --ui-script "scripts/screens/$name.ui" --frames 900 \
        --screenshot "docs/screens/$name.png" >/dev/null
    echo "docs/screens/$name.png"
done
