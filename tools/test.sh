#!/usr/bin/env bash
# Installs what is needed, builds everything, and runs every test: once in a plain build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
for variant in plain sanitize; do
  dir=build-test-$variant
  flag=OFF
  # Line tables are all a failure's stack trace needs; the sanitizers' own advice is -O1.
  flags="-O2 -g1 -DNDEBUG"
  if [ $variant = sanitize ]; then
    flag=ON
    flags="-O1 -g1 -DNDEBUG"
  fi
  echo "== $variant build"
  cmake -S . -B $dir -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQF_SANITIZE=$flag -DZQF_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
  cmake --build $dir -j "$jobs"
  echo "== $variant tests"
  (cd $dir && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")
done
echo "== clang-tidy over the core"
bash tools/tidy.sh
echo "== package checks (lintian, appstreamcli) on the plain build"
bash tools/check-package.sh build-test-plain
echo "== every test passed"
