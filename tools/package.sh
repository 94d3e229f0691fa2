#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it with lintian and appstreamcli:
#   bash tools/package.sh  ->  build-package/zqf317_<version>_amd64.deb
# Install it and check what a user gets with:
#   sudo bash tools/check-package.sh build-package/zqf317_*.deb --install
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-package
(cd build-package && cpack -G DEB)
deb=$(ls -t build-package/zqf317_*.deb | head -1)  # the newest, should older versions lie there
bash tools/check-package.sh "$deb"
echo "$deb"
