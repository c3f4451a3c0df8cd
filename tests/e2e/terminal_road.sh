#!/bin/bash
# The real terminal in tmux: the start-up road in colour and in monochrome, F1 through
# terminfo, the small-window message and the screen coming back, and Ctrl+C ending the
# run with status 130. Usage: E2E_DIST=build/dist bash tests/e2e/terminal_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# Up to the title screen with monitor answer $1.
start_up() {
  e2e_start 3
  e2e_to_monitor_question || return 1
  e2e_type "$1"
  e2e_expect "Is there a printer connected?" || return 1
  e2e_type "N"
  e2e_expect "Press any key to continue." || return 1
  sleep 1.5 # the prompt blinks, then the keys typed ahead are thrown away
}

# Colour: brown (the terminal's yellow, 33) on blue (44).
start_up 2
params=$(e2e_colour_parameters)
for p in 33 44; do
  echo "$params" | grep -qx "$p" || {
    echo "FAIL: colour screen without SGR $p" >&2
    E2E_FAILS=$((E2E_FAILS + 1))
  }
done

e2e_type "x"
e2e_expect "THIS NEXT SECTION IS FOR METEOROLOGICAL DATA INPUT."
e2e_key F1
e2e_expect "H E L P   M E N U"

$E2E_TMUX resize-window -t main -x 70 -y 20
e2e_expect "Personal TORVEX needs a terminal of at least 80 x 24;"
e2e_expect "this one is 70 x 20."
$E2E_TMUX resize-window -t main -x 80 -y 25
e2e_expect "H E L P   M E N U"
e2e_expect_at 25 1 "1HELP"

e2e_key C-c
status=$(e2e_wait_exit)
if [ "$status" != 130 ]; then
  echo "FAIL: Ctrl+C ended with status $status, not 130" >&2
  E2E_FAILS=$((E2E_FAILS + 1))
fi

# Monochrome: rows 1 to 24 never get a colour.
e2e_next
start_up 1
e2e_expect_monochrome "monochrome screen"
e2e_key C-c
e2e_wait_exit >/dev/null

if [ "$E2E_FAILS" -ne 0 ]; then
  echo "terminal road: $E2E_FAILS failure(s)" >&2
  exit 1
fi
echo "terminal road: passed"
