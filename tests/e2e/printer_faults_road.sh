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

# From the welcome screen to the meteorological introduction, monochrome, printer "Y".
to_meteorology() {
  e2e_start_up 1 Y 06/15/90 21:15
  e2e_type " "
}

e2e_start_shell 3
e2e_expect "$"

# A print command that never ends. The meteorological form's form feed starts it; the
# printer screen comes once the limit has passed, and SIGTERM there ends the run.
e2e_run_from_shell "'command:sleep 86399'"
to_meteorology
e2e_worked_meteorology
e2e_expect "C H E C K  P R I N T E R" 6
e2e_signal TERM
e2e_expect_given_back 143 "SIGTERM at the printer screen of a command that never ends"
e2e_expect_stderr_line "TX_START: ended by signal 15"
e2e_expect_stderr_line "TX_START: printer fault: sleep did not answer in time (1 s)"
if pgrep -fx "sleep 86399" >/dev/null; then e2e_fail "the print command outlived the run"; else
  e2e_pass; fi

# F1 at the printer screen of a printer file whose folder is missing: nothing happens;
# the folder made, a key, and the form comes whole. Then a projection and a new
# meteorology: each form whole, once.
spool="$E2E_DIR/spool"
printed="$spool/printer.out"
e2e_run_from_shell "file:$printed"
to_meteorology
e2e_method2_meteorology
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
e2e_channel_a_source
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
e2e_expect_given_back 130 "Ctrl+C after the forms"

# SIGUSR1 ends the run the signal's way, the terminal given back first.
e2e_run_from_shell
e2e_signal USR1
e2e_expect_given_back 138 "SIGUSR1 at the welcome screen"

# Ctrl+S reaches the program as a key (any key goes on from the welcome screen), then
# Ctrl+\ ends the run as Ctrl+C does.
e2e_run_from_shell
e2e_key C-s
e2e_expect "Is this the correct date & time?"
e2e_key 'C-\'
e2e_expect_given_back 131 "Ctrl+\\ at the date question"
e2e_expect_stderr_line "TX_START: ended by signal 3"

# A terminal that cannot place the cursor is refused before anything is drawn.
E2E_TERM=dumb e2e_write_launcher
e2e_line "sh run.sh; echo STATUS=\$?"
e2e_expect "STATUS=2"
e2e_expect_stderr_line "TX_START: the terminal type \"dumb\" cannot place the cursor (set TERM to a terminal that can, such as xterm-256color)"

# Input that is no terminal is refused before anything of a run is made: no state folder.
XDG_STATE_HOME="$E2E_DIR/no-terminal" XDG_CONFIG_HOME="$E2E_DIR/config" \
  XDG_CONFIG_DIRS="$E2E_DIR/site" TERM=xterm-256color \
  "$E2E_DIR/TORVEX/TX_START" </dev/null >/dev/null 2>"$E2E_DIR/no-terminal.err"
status=$?
if [ "$status" = 2 ] && [ ! -e "$E2E_DIR/no-terminal" ] &&
  grep -qxF "TX_START: standard input and output must be a terminal" "$E2E_DIR/no-terminal.err"; then
  e2e_pass
else
  e2e_fail "TX_START </dev/null: status $status, state folder $(ls -d "$E2E_DIR/no-terminal" 2>&1), $(cat "$E2E_DIR/no-terminal.err")"
fi

e2e_finish
