#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet and quick when all is there.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config git
    libboost-dev libssl-dev nlohmann-json3-dev libsqlite3-dev libglm-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libimgui-dev libstb-dev fonts-dejavu-core
    libgl-dev xvfb xauth libgl1-mesa-dri
    clang libclang-rt-14-dev openssl sqlite3
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from Debian or be present already from another source.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# The development back end's packages, pinned by its lock file.
if [ -f devserver/package-lock.json ]; then
    lock_hash=$(sha256sum devserver/package-lock.json | cut -d' ' -f1)
    if [ ! -f devserver/node_modules/.lock-hash ] || \
       [ "$(cat devserver/node_modules/.lock-hash)" != "$lock_hash" ]; then
        (cd devserver && npm ci --silent --no-audit --no-fund)
        echo "$lock_hash" > devserver/node_modules/.lock-hash
    fi
fi
