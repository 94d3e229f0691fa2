#!/usr/bin/env bash
# Builds the programmer firmware with Debian's gcc-avr and avr-libc: OUTDIR/zqfprog.elf and
# OUTDIR/zqfprog.hex (what avrdude flashes).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/build}"
mkdir -p "$out"
avr-g++ -mmcu=atmega328p -DF_CPU=16000000UL -Os -std=gnu++14 -g \
  -fno-exceptions -fno-rtti -fno-threadsafe-statics -ffunction-sections -fdata-sections \
  -Wl,--gc-sections -Wall -Wextra -Werror \
  -o "$out/zqfprog.elf" "$here/main.cpp" "$here/protocol.cpp"
avr-objcopy -O ihex -R .eeprom "$out/zqfprog.elf" "$out/zqfprog.hex"
avr-size "$out/zqfprog.elf"
