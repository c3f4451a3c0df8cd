#!/bin/sh
# Installation step: lays out the drives for a drive configuration code.
#   DIST/TORVEX  the current drive: TX_START (one program runs all eight), the program
#                files of the main disk, DRIVE.TXC and the form viewer
#   DIST/B       drive B:, the folder beside it
# Code "3" (hard disk) and "1" (one floppy drive, the operator swaps disks) keep every
# program file on the current drive; code "2" puts the second disk's programs on B:.
# PROGRAMS is the build's list of the programs, "NAME DISK" a line (build/programs.list).
# Usage: install.sh EXECUTABLE DIST CODE PROGRAMS
set -eu
if [ $# -ne 4 ]; then
  echo "usage: install.sh EXECUTABLE DIST CODE PROGRAMS" >&2
  exit 2
fi
exe=$1
dist=$2
code=$3
list=$4
here=$(dirname "$0")
programs=$(cat "$list")
if [ -z "$programs" ]; then
  echo "install.sh: no programs in $list" >&2
  exit 1
fi
disk_dir="$dist/TORVEX"
mkdir -p "$disk_dir" "$dist/B"
cp "$exe" "$disk_dir/TX_START.new" && mv -f "$disk_dir/TX_START.new" "$disk_dir/TX_START"
# Every other program file links to it.
echo "$programs" | while read -r p disk; do
  if [ "$p" = TX_START ]; then
    continue
  fi
  if [ "$disk" = Second ] && [ "$code" = 2 ]; then
    rm -f "$disk_dir/$p"
    ln -sf ../TORVEX/TX_START "$dist/B/$p"
  else
    rm -f "$dist/B/$p"
    ln -sf TX_START "$disk_dir/$p"
  fi
done
sh "$here/write-drive-config.sh" "$disk_dir/DRIVE.TXC" "$code"
