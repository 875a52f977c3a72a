#!/usr/bin/env bash
# Builds the packet and HTTP-reply fuzzer with clang (libFuzzer + AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs it for a short while. Exits non-zero on any crash.
#   tests/fuzz/run.sh [seconds]     (default 20; BUILD_DIR chooses where it builds, default build)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
out="${BUILD_DIR:-build}/fuzz"
mkdir -p "$out/corpus"
cxx=${CXX_FUZZ:-clang++}

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc \
    tests/fuzz/PacketFuzz.cpp \
    src/engine/net/EngineIoPacket.cpp src/engine/net/SocketIoPacket.cpp \
    src/engine/net/JsonText.cpp src/engine/net/HttpReplyReader.cpp src/engine/net/Url.cpp \
    -o "$out/packet_fuzz"

# A few well-formed inputs to start from (the first byte picks how replies are cut).
seed() { printf '%b' "$2" > "$out/corpus/$1"; }
seed open '\x000{"sid":"a","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000}'
seed event '\x0142["leaderboardupdate",{"success":1,"leader_board_list":[]}]'
seed ack '\x02431[{"success":1,"errormessage":""}]'
seed refused '\x0344{"message":"unauthorized","data":{"code":204}}'
seed nsp '\x0422/admin,7["a",1]'
seed http '\x05HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello'
seed chunked '\x03HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n'
seed continue '\x00HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 500 X\r\n\r\nbody'
seed url '\x00https://[::1]:8443/socket.io/?EIO=4&transport=websocket'

"$out/packet_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$out/" "$out/corpus"
