#!/bin/sh
# Installation step: writes DRIVE.TXC, one 50-byte record whose fourth byte is the drive
# configuration code ("1" one floppy drive, "2" two floppy drives, "3" hard disk).
# Usage: write-drive-config.sh PATH CODE
set -eu
path=$1
code=$2
case $code in 1|2|3) ;; *) echo "drive configuration code must be 1, 2 or 3" >&2; exit 2 ;; esac
printf 'TX %s%-46s' "$code" "" > "$path"
