#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: bash tools/package.sh  ->  build-package/zqf317_<version>_amd64.deb
# Check it with: sudo bash tools/check-package.sh build-package/zqf317_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-package
(cd build-package && cpack -G DEB)
ls build-package/zqf317_*.deb
