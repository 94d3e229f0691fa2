#!/usr/bin/env bash
# zqfcalc send --serial auto against the programmer firmware emulated behind a pseudo-terminal:
# the emulated chip must end holding the worked example.
#   send_to_emulated_board.sh ZQFPROG_SIM FIRMWARE.elf ZQFCALC
set -euo pipefail
sim="$1" elf="$2" zqfcalc="$3"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$sim" "$elf" >"$out" 2>/dev/null &
pid=$!
for _ in $(seq 50); do grep -q '^/dev/' "$out" && break; sleep 0.1; done
pty="$(grep -m1 '^/dev/' "$out")"
status=0
ZQF_SERIAL_PORTS="$pty" "$zqfcalc" send --mode-a 1 --nf-a 10 --nq-a 100 --mode-b 3 --nf-b 5 \
  --nq-b 64 --serial auto --json || status=$?
kill -TERM "$pid"
wait "$pid" || true
cat "$out"
test "$status" -eq 0
grep -q '{"filter_a": {"mode": 1, "n_f": 10, "n_q": 100}, "filter_b": {"mode": 3, "n_f": 5, "n_q": 64}, "violations": 0}' "$out"
