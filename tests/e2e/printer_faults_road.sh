#!/bin/bash
# Printer destinations that freeze, and signals that used to leave the terminal raw, in a
# real run started from an interactive shell, with a printer time limit of one second:
# - a print command that never ends: the printer screen within the limit, SIGTERM there
#   ends the run with status 143, the terminal given back, the command gone and its
#   reason on standard error;
# - F1 at a printer fault screen does nothing; once the printer is mended the form comes
#   whole, and the forms after it (a projection, a new meteorology) each come whole once;
# - SIGUSR1 and Ctrl+\ give the terminal back; Ctrl+S is a key, not a frozen screen;
# - TERM=dumb is refused, naming TERM.
# Usage: E2E_DIST=build/dist bash tests/e2e/printer_faults_road.sh
E2E_PRELUDE="export TORVEX_PRINTER_WAIT=1"
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

runs=0

# Starts TX_START from the shell, printer destination $1 (optional, as the shell reads it),
# the shell's terminal modes saved before and after, and "saved-42" written once they are.
run_from_shell() {
  e2e_key C-l
  e2e_line "stty -g > stty.before; sh run.sh $*; echo STATUS=\$?; stty -g > stty.after; echo saved-\$((6 * 7))"
  e2e_expect "W E L C O M E"
}

# The run ended with status $1 after what $2 says; the terminal is given back as the
# shell had it, and the shell answers.
expect_given_back() {
  local status=$1 where=$2 flags
  runs=$((runs + 1))
  e2e_expect "STATUS=$status" || echo "    ($where)" >&2
  e2e_expect "saved-42"
  if cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"; then e2e_pass; else
    e2e_fail "$where: the terminal modes differ after the run"; fi
  flags=$($E2E_TMUX display -p -t main '#{alternate_on} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag}')
  if [ "$flags" = "0 1 0 0" ]; then e2e_pass; else
    e2e_fail "$where: alternate screen, cursor, keypad flags '$flags' instead of '0 1 0 0'"; fi
  e2e_line "echo answer-\$((40 + $runs))"
  e2e_expect "answer-$((40 + runs))"
}

expect_stderr_line() {
  if grep -qxF -- "$1" "$E2E_DIR/stderr"; then e2e_pass; else
    e2e_fail "standard error lacks '$1': '$(cat "$E2E_DIR/stderr")'"; fi
}

send_signal() { kill "-$1" "$(cat "$E2E_DIR/pid")"; }

# From the welcome screen to the meteorological introduction, monochrome, printer "Y".
to_meteorology() {
  e2e_type " "
  e2e_expect "Is this the correct date & time?"
  e2e_type "N"
  e2e_expect "Please enter mo/da/yr."
  e2e_line "06/15/90"
  e2e_expect "What is the current time?"
  e2e_line "21:15"
  e2e_expect "OPERATIONAL  NOTES"
  e2e_type "x"
  e2e_expect "What type of monitor are you using?"
  e2e_type "1"
  e2e_expect "Is there a printer connected?"
  e2e_type "Y"
  e2e_expect "Press any key to continue."
  sleep 1.5
  e2e_type "x"
  e2e_expect "THIS NEXT SECTION IS FOR METEOROLOGICAL DATA INPUT."
  e2e_type " "
}

method2_meteorology() {
  e2e_wind 90 270 10 5
  e2e_type "2"
  e2e_expect "Enter delta T from 100 M - 10 M."
  e2e_line "-2.9"
  e2e_expect "Enter delta T from 50 M - 10 M."
  e2e_line "-0.97"
  e2e_expect "IS THE DATA LISTED ABOVE CORRECT?"
}

e2e_start_shell 3
e2e_expect "$"

# A print command that never ends. The meteorological form's form feed starts it; the
# printer screen comes once the limit has passed, and SIGTERM there ends the run.
run_from_shell "'command:sleep 86399'"
to_meteorology
e2e_worked_meteorology
e2e_expect "C H E C K  P R I N T E R" 6
send_signal TERM
expect_given_back 143 "SIGTERM at the printer screen of a command that never ends"
expect_stderr_line "TX_START: ended by signal 15"
expect_stderr_line "TX_START: printer fault: sleep did not answer in time (1 s)"
if pgrep -fx "sleep 86399" >/dev/null; then e2e_fail "the print command outlived the run"; else
  e2e_pass; fi

# F1 at the printer screen of a printer file whose folder is missing: nothing happens;
# the folder made, a key, and the form comes whole. Then a projection and a new
# meteorology: each form whole, once.
spool="$E2E_DIR/spool"
printed="$spool/printer.out"
run_from_shell "file:$printed"
to_meteorology
method2_meteorology
e2e_type "Y"
e2e_expect "C H E C K  P R I N T E R"
e2e_key F1
sleep 1
e2e_expect_at 20 24 "C H E C K  P R I N T E R"
if e2e_screen | grep -qF "H E L P   M E N U"; then e2e_fail "F1 left the printer screen"; else
  e2e_pass; fi
mkdir "$spool"
e2e_type " "
e2e_method_menu
e2e_expect_form "$E2E_FIXTURES/meteo/form_method2.prn" "$printed"
mv "$printed" "$E2E_DIR/meteo-first.prn"
e2e_type "1"
e2e_expect "the Stack Gas release information will be obtained from."
e2e_type "1"
e2e_expect "In counts/second, what is the Stack Gas Monitor value?"
e2e_line "1000"
e2e_expect "Is the total Stack flowrate known (in cfm)?"
e2e_type "Y"
e2e_expect "In cfm, what is the Stack flowrate?"
e2e_line "100000"
e2e_expect "Enter the latest flowmeter calibration conversion factor."
e2e_line "150"
e2e_expect "of time it has been since the reactor shut down."
e2e_line "1"
e2e_duration
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_to_recalculation
e2e_settled_file "$printed"
mv "$printed" "$E2E_DIR/director.prn"
e2e_type "2"
e2e_worked_meteorology
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_settled_file "$printed"
mv "$printed" "$E2E_DIR/meteo-second.prn"
for form in meteo-first.prn director.prn meteo-second.prn; do
  feeds=$(tr -cd '\f' <"$E2E_DIR/$form" | wc -c)
  if [ "$feeds" = 1 ] && [ "$(tail -c 1 "$E2E_DIR/$form")" = $'\f' ]; then e2e_pass; else
    e2e_fail "$form holds $feeds form feeds, not one at its end"; fi
done
if [ "$(grep -c "METEOROLOGICAL INFORMATION" "$E2E_DIR/meteo-second.prn")" = 1 ]; then e2e_pass; else
  e2e_fail "the new meteorology's form is not there once"; fi
e2e_type " "
e2e_expect "Do you want to calculate off-centerline dose rates?"
e2e_decode_form "$E2E_FIXTURES/proj/director_form_elevated.txt" >"$E2E_DIR/director.expected"
e2e_expect_form "$E2E_DIR/director.expected" "$printed"
e2e_key C-c
expect_given_back 130 "Ctrl+C after the forms"

# SIGUSR1 ends the run the signal's way, the terminal given back first.
run_from_shell
send_signal USR1
expect_given_back 138 "SIGUSR1 at the welcome screen"

# Ctrl+S reaches the program as a key (any key goes on from the welcome screen), then
# Ctrl+\ ends the run as Ctrl+C does.
run_from_shell
e2e_key C-s
e2e_expect "Is this the correct date & time?"
e2e_key 'C-\'
expect_given_back 131 "Ctrl+\\ at the date question"
expect_stderr_line "TX_START: ended by signal 3"

# A terminal that cannot place the cursor is refused before anything is drawn.
E2E_TERM=dumb e2e_write_launcher
e2e_line "sh run.sh; echo STATUS=\$?"
e2e_expect "STATUS=2"
expect_stderr_line "TX_START: the terminal type \"dumb\" cannot place the cursor (set TERM to a terminal that can, such as xterm-256color)"

e2e_finish
