#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 60), all of them or those named: bash tools/fuzz.sh 1200 fuzz_design fuzz_foq
# New inputs are kept in fuzz-out/<target>/; a finding is written there as crash-* and stops
# that target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh clang libclang-rt-14-dev
seconds=${1:-60}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZQF_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(ls fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//'))
fi
cmake --build build-fuzz --target "${targets[@]}"
status=0
for t in "${targets[@]}"; do
  out=fuzz-out/$t
  mkdir -p "$out"
  echo "== $t for ${seconds}s"
  # libFuzzer's inputs stay as short as the seeds unless told; the design file reader refuses
  # texts above 1 MiB, so its inputs may reach past that (its target also grows inputs that
  # start with byte 0xFF to about that size, which mutations alone take very long to reach).
  options=()
  case $t in
    fuzz_design_file) options=(-max_len=1049600) ;;
  esac
  build-fuzz/fuzz/$t -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" \
    "${options[@]}" "$out" "fuzz/corpus/${t#fuzz_}" 2>&1 | tail -n 12 || status=1
done
exit $status
