#!/bin/sh
# Every manual page as the build installs it: dated in its title line, and read by mandoc's
# checker (-T lint, warnings and worse) and by man's formatter (--warnings) without a
# single message.
# Usage: manual_pages.sh FOLDER PAGE...
set -u
dir=$1
shift
failed=0
for page in "$@"; do
  file=$dir/$page
  title=$(grep -m1 '^\.TH ' "$file")
  case $title in
    *' "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'" '*) ;;
    *) echo "FAIL: $page: no date in its title line: $title"; failed=1 ;;
  esac
  lint=$(mandoc -T lint -W warning "$file" 2>&1)
  if [ -n "$lint" ]; then
    echo "FAIL: $page: mandoc -T lint:"
    echo "$lint"
    failed=1
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page: man --warnings:"
    echo "$warnings"
    failed=1
  fi
done
[ $failed = 0 ] && echo "$# manual pages checked"
exit $failed
