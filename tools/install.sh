#!/bin/sh
# Installation step: lays out the drives for a drive configuration code.
#   DIST/TORVEX  the current drive: TX_START (one program runs all eight), the program
#                files of the main disk, DRIVE.TXC and the form viewer
#   DIST/B       drive B:, the folder beside it
# Code "3" (hard disk) and "1" (one floppy drive, the operator swaps disks) keep every
# program file on the current drive; code "2" puts the second disk's programs on B:.
# Usage: install.sh EXECUTABLE DIST CODE
set -eu
exe=$1
dist=$2
code=$3
here=$(dirname "$0")
disk="$dist/TORVEX"
mkdir -p "$disk" "$dist/B"
cp "$exe" "$disk/TX_START.new" && mv -f "$disk/TX_START.new" "$disk/TX_START"
for p in TX_METEO TX_GUIDE; do
  ln -sf TX_START "$disk/$p"
done
for p in TX_PROJ TX_BASIS TX_FIELD TX_OFFAX TX_TRACK; do
  if [ "$code" = 2 ]; then
    rm -f "$disk/$p"
    ln -sf ../TORVEX/TX_START "$dist/B/$p"
  else
    rm -f "$dist/B/$p"
    ln -sf TX_START "$disk/$p"
  fi
done
sh "$here/write-drive-config.sh" "$disk/DRIVE.TXC" "$code"
