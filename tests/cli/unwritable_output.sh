#!/usr/bin/env bash
# zqfcalc with its standard output on a full device: whatever it prints, it says on standard
# error that the output could not be written and exits 1, never 0; a usage error stays 2.
# Usage: unwritable_output.sh ZQFCALC
set -u
zqfcalc=$1
failures=0
says="zqfcalc: cannot write standard output: No space left on device"

# expect STATUS MESSAGE ARGS...: the exit status and the last line on standard error.
expect() {
  local status=$1 message=$2
  shift 2
  local err got
  err=$("$zqfcalc" "$@" 2>&1 >/dev/full)
  got=$?
  if [ "$got" -ne "$status" ] || [ "$(printf '%s\n' "$err" | tail -n 1)" != "$message" ]; then
    echo "FAIL: zqfcalc $*: exit $got (expected $status), standard error: $err"
    failures=$((failures + 1))
  fi
}

design=(--part ZQF318 --type lp --response chebyshev)
expect 1 "$says" design "${design[@]}"
expect 1 "$says" design "${design[@]}" --json
expect 1 "$says" export --format c "${design[@]}"
expect 1 "$says" tune "${design[@]}" --top 1
expect 1 "$says" --help
expect 1 "$says" design --help
expect 1 "$says" --version
expect 2 "zqfcalc: The following argument was not expected: --bogus" design "${design[@]}" --bogus
exit $((failures > 0))
