#!/usr/bin/env bash
# Installs what is needed, builds, and starts the desktop program on the main menu.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zqf317 zqfcalc
exec build/zqf317 "$@"
