#!/usr/bin/env bash
# Renders the game's screens in a 1080 x 1920 window under Xvfb (Mesa's software GL) and saves
# them to docs/screens/<name>.png. Each shot is the real binary against the development back end,
# from a fresh data folder, saving its last frame.
#
# To add a screen, add one line to SHOTS:
#   name|scene|shot scene|frames|setup|extra arguments
# name: the PNG's name; scene: the scene the binary is asked for (0 .. 5; it gets there through
# the start-up screens and the menu); shot scene: the picture is taken `frames` frames after this
# scene has loaded (empty: after the first frame); setup: "tutorial-done" marks the tutorial as finished in the fresh data
# folder (so a run starts with everything on), "ranked" has twelve pilots of other devices fly a
# run each first (so the ranking fills more than the view), empty for none; extra arguments go to the binary
# as they are (a --ui-script can lead the way to a screen of the menu), with @CONTROL@ replaced by
# the back end's test control address (UI scripts read one-time passwords there). A shot of
# something that comes and goes in a run waits for it (--screenshot-when) on a fixed step
# (--fixed-step), so the window plays the same run as a headless game of that seed.
# ONLY="name ..." takes just those shots.
set -euo pipefail
cd "$(dirname "$0")/.."

SHOTS=(
    "hud|4|4|45|tutorial-done|--autoplay avoid --seed 7"
    "run-rival|4|4|480|tutorial-done|--autoplay avoid --seed 3 --fixed-step --screenshot-when rival-in-view"
    "tutorial|4|4|150||"
    "gameover|4|5|20||--autoplay wall"
    "splash|0||75||"
    "loading|0|1|3||"
    "signin-mode|0|1|240||"
    "email|0|1|600||--control @CONTROL@ --ui-script scripts/screens/email.ui"
    "otp|0|1|600||--control @CONTROL@ --ui-script scripts/screens/otp.ui"
    "stored-accounts|1|2|900||--control @CONTROL@ --ui-script scripts/screens/stored-accounts.ui"
    "server-error|0|1|400||--server-override http://127.0.0.1:1/"
    "menu|2|2|300||--control @CONTROL@ --ui-script scripts/screens/menu.ui"
    "profile|2|2|400||--control @CONTROL@ --ui-script scripts/screens/profile.ui"
    "name|2|2|400||--control @CONTROL@ --ui-script scripts/screens/name.ui"
    "account|2|2|700||--control @CONTROL@ --ui-script scripts/screens/account.ui"
    "avatar|2|2|700||--control @CONTROL@ --ui-script scripts/screens/avatar.ui"
    "accountname|2|2|700||--control @CONTROL@ --ui-script scripts/screens/accountname.ui"
    "delete|2|2|700||--control @CONTROL@ --ui-script scripts/screens/delete.ui"
    "settings|2|2|400||--control @CONTROL@ --ui-script scripts/screens/settings.ui"
    "leaderboard|2|2|600|ranked|--control @CONTROL@ --ui-script scripts/screens/leaderboard.ui"
    "hangar-kestrel|2|2|420||--control @CONTROL@ --ui-script scripts/screens/hangar-0.ui"
    "hangar-vantor|2|2|420||--control @CONTROL@ --ui-script scripts/screens/hangar-1.ui"
    "hangar-bulwark|2|2|420||--control @CONTROL@ --ui-script scripts/screens/hangar-2.ui"
)

build_dir=${BUILD_DIR:-build}
out_dir=${OUT_DIR:-docs/screens}
bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target orvanflarn
mkdir -p "$out_dir"

work=$(mktemp -d)
node devserver/src/server.js --port 0 --control-port 0 --users "$work/users.json" --quiet \
    >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
cleanup() {
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
port=""
control=""
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening \([0-9]*\)$/\1/p' "$work/server.out" | head -n 1)
    control=$(sed -n 's/^control \([0-9]*\)$/\1/p' "$work/server.out" | head -n 1)
    [ -n "$port" ] && [ -n "$control" ] && break
    sleep 0.1
done
[ -n "$port" ] && [ -n "$control" ] || { echo "the development back end did not start" >&2; exit 1; }

for shot in "${SHOTS[@]}"; do
    IFS='|' read -r name scene shot_scene frames setup extra <<<"$shot"
    if [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $name "* ]]; then continue; fi
    extra=${extra//@CONTROL@/http://127.0.0.1:$control/}
    server="http://127.0.0.1:$port/"
    # A shot of the game without its back end names an address where nothing listens.
    if [[ "$extra" == --server-override* ]]; then
        server=${extra#--server-override }
        extra=""
    fi
    data="$work/data-$name"
    mkdir -p "$data"
    if [ "$setup" = "tutorial-done" ]; then
        sqlite3 "$data/settings.db" \
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,
                                                  kind INTEGER NOT NULL, value);
             INSERT OR REPLACE INTO settings VALUES ('tutorialCompleted', 1, 1);"
    fi
    if [ "$setup" = "ranked" ]; then
        pilots=()
        for pilot in $(seq 1 12); do
            "$build_dir/orvanflarn" --headless --server "$server" --data-dir "$work/pilot-$pilot" \
                --autoplay wall --runs 1 --seed "$((pilot * 11))" >"$work/$name-pilot-$pilot.log" 2>&1 &
            pilots+=("$!")
        done
        for pilot in $(seq 1 12); do
            wait "${pilots[$((pilot - 1))]}" || { echo "$name: pilot $pilot's run failed; see below" >&2;
                                                 tail -20 "$work/$name-pilot-$pilot.log" >&2; exit 1; }
        done
    fi
    # shellcheck disable=SC2086
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
        xvfb-run -a -s "-screen 0 1080x1920x24" "$build_dir/orvanflarn" \
        --server "$server" --data-dir "$data" --scene "$scene" \
        --window 1080 1920 --frames "$frames" ${shot_scene:+--frames-from-scene "$shot_scene"} \
        --screenshot "$out_dir/$name.png" $extra \
        >"$work/$name.log" 2>&1 || { echo "$name: the game failed; see below" >&2;
                                     tail -20 "$work/$name.log" >&2; exit 1; }
    echo "$out_dir/$name.png"
done
