#!/usr/bin/env bash
# Builds the programmer firmware and flashes it into an ATmega328P board (Arduino Uno/Nano
# class, with its serial boot loader) with avrdude.
#   bash tools/flash.sh /dev/ttyACM0          # Uno (115200 baud boot loader)
#   bash tools/flash.sh /dev/ttyUSB0 57600    # older Nano boot loader
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: $0 SERIAL-PORT [BOOTLOADER-BAUD]   (e.g. $0 /dev/ttyACM0)" >&2
  exit 2
fi
port="$1"
baud="${2:-115200}"
bash "$root/tools/install-deps.sh"
bash "$root/firmware/build.sh" "$root/build-firmware"
if [ ! -e "$port" ]; then
  echo "$0: $port does not exist; is the board plugged in? (ls /dev/ttyACM* /dev/ttyUSB*)" >&2
  exit 1
fi
if [ ! -w "$port" ]; then
  echo "$0: no permission to write $port; join the dialout group:" \
       "sudo usermod -aG dialout \$USER, then log in again" >&2
  exit 1
fi
avrdude -p atmega328p -c arduino -P "$port" -b "$baud" -D \
  -U "flash:w:$root/build-firmware/zqfprog.hex:i"
echo "Flashed $port. Check it with: zqfcalc wiring-test --serial $port"
