#!/usr/bin/env bash
# Runs one fuzz target (built by the normal build, see tests/fuzz/CMakeLists.txt) for a short
# while and exits non-zero on any crash, leaving the input that caused it in the findings folder.
#   tests/fuzz/run.sh <target> [seconds]
# target: packet (Engine.IO/Socket.IO packets, HTTP replies, addresses), data_assets (the readers
# of assets/data), server_messages (the reader of the server's message records) or
# settings_values (the settings store reading what it finds on disk). seconds: default 5.
#
# The run starts from the seeds in tests/fuzz/seeds/<target> (never written to) and from what
# earlier runs kept in $FUZZ_FINDINGS_DIR/<target>/corpus; afterwards that corpus is cut down to
# the inputs that add coverage beyond the seeds, at most $FUZZ_KEEP (default 500) files.
# FUZZ_BIN_DIR: where the targets were built (default build/fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

target=${1:?usage: tests/fuzz/run.sh <target> [seconds]}
seconds=${2:-5}
keep=${FUZZ_KEEP:-500}
bin="${FUZZ_BIN_DIR:-$root/build/fuzz}/${target}_fuzz"
seeds="$root/tests/fuzz/seeds/$target"
findings="${FUZZ_FINDINGS_DIR:-$root/build/fuzz-findings}/$target"

case "$target" in
packet | server_messages) max_len=4096 ;;
data_assets) max_len=16384 ;;
settings_values) max_len=2048 ;;
*)
    echo "unknown fuzz target: $target" >&2
    exit 2
    ;;
esac
if [ ! -x "$bin" ]; then
    echo "$bin is not built (the normal build makes it when clang is installed)" >&2
    exit 2
fi

mkdir -p "$findings/corpus"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvan-fuzz-$target.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/new" "$work/seeds" "$work/kept"
cp "$seeds"/* "$work/seeds/"
if [ "$target" = data_assets ]; then
    # The shipped assets as they are now, each behind the byte that picks its reader.
    n=0
    for file in world registry tutorial profanity rival; do
        { printf "\\x0$n"; cat "$root/assets/data/$file.json"; } > "$work/seeds/shipped-$file"
        n=$((n + 1))
    done
fi
if [ "$target" = settings_values ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    # Every store write is flushed to disk; in memory the target runs some ten times faster.
    export TMPDIR=/dev/shm
fi

# New inputs go to the first folder only; the findings folder holds crashes (crash-*,
# leak-*, timeout-*) and the kept corpus.
status=0
"$bin" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work/new" "$findings/corpus" "$work/seeds" \
    > "$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/run.log"
    echo "fuzz $target: FAILED (exit $status); the input is kept in $findings/" >&2
    exit 1
fi

# What the seeds reach is not kept again: merge into a folder that starts with the seeds, then
# drop them. Inputs are named after their content, so the seeds' own names tell them apart.
cp "$work/seeds"/* "$work/kept/"
"$bin" -merge=1 -max_len="$max_len" -timeout=10 "$work/kept" "$findings/corpus" "$work/new" \
    > "$work/merge.log" 2>&1 || { cat "$work/merge.log"; exit 1; }
for seed in "$work/seeds"/*; do rm -f "$work/kept/$(basename "$seed")"; done
# Beyond the cap the largest inputs go first.
ls -S "$work/kept" | head -n "-$keep" | while read -r name; do rm -f "$work/kept/$name"; done
rm -rf "$findings/corpus"
mv "$work/kept" "$findings/corpus"

stat() { sed -n "s/^stat::$1: *//p" "$work/run.log"; }
echo "fuzz $target: $(stat number_of_executed_units) runs in ${seconds} s" \
    "($(stat average_exec_per_sec)/s), $(stat new_units_added) new inputs," \
    "no crash; kept $(ls "$findings/corpus" | wc -l) in $findings/corpus"
