#!/bin/bash
# Ending signals at different screens of a real run, started from an interactive shell in
# the pane: Ctrl+C, SIGTERM and SIGHUP each end the run with 128 + the signal's number and
# "TX_START: ended by signal N" on standard error, and give the terminal back as the shell
# had it (modes, cursor, keypad, main screen), so that the shell answers at once. Also the
# out-of-paper screen of a printer that is a full device, a window too small in the middle
# of a typed entry, and a terminal that goes away altogether.
# Usage: E2E_DIST=build/dist bash tests/e2e/signals_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# TX_START ended by signal $1 (number) after what $2 says: the status, the terminal given
# back, the shell answering, and the message.
expect_given_back() {
  local signal=$1 where=$2
  e2e_expect_given_back $((128 + signal)) "$where"
  e2e_expect_stderr_line "TX_START: ended by signal $signal"
}

e2e_start_shell 3
e2e_expect "$"

# Ctrl+C while the welcome screen waits for a key.
e2e_run_from_shell
e2e_key C-c
expect_given_back 2 "Ctrl+C at the welcome screen"

# SIGTERM in the middle of the typed date.
e2e_run_from_shell
e2e_type " "
e2e_expect "Is this the correct date & time?"
e2e_type "N"
e2e_expect "Please enter mo/da/yr."
e2e_type "06/1"
e2e_expect "Date:        06/1"
e2e_signal TERM
expect_given_back 15 "SIGTERM in the date entry"

# SIGHUP during the pause after a wrong key.
e2e_run_from_shell
e2e_to_monitor_question
e2e_type "x"
e2e_expect "INCORRECT INPUT, TRY AGAIN"
e2e_signal HUP
expect_given_back 1 "SIGHUP during a pause"

# SIGTERM at the help menu while its music plays in the background.
e2e_run_from_shell
e2e_to_monitor_question
e2e_key F1
e2e_expect "* * *   H E L P   M E N U   * * *"
e2e_signal TERM
expect_given_back 15 "SIGTERM at the help menu"

# A printer that is a full device: the out-of-paper screen, a key retries and shows it
# again; Ctrl+C there.
e2e_run_from_shell file:/dev/full
e2e_to_monitor_question
e2e_monitor_and_printer 1 Y
e2e_type " "
e2e_worked_meteorology
e2e_expect "N O  P R I N T E R  O P T I O N"
e2e_expect_at 22 10 "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE."
e2e_type " "
sleep 0.5
e2e_expect_at 18 2 "T U R N  O N  P R I N T E R  O R  R E S T A R T  P R O G R A M  &  S E L E C T"
e2e_key C-c
expect_given_back 2 "Ctrl+C at the out-of-paper screen"

# A window too small in the middle of a typed wind direction, back to 80 x 25: the whole
# screen with the half-typed value, which the entry then completes. SIGHUP at the plume
# display while its timer moves the plume.
e2e_run_from_shell
e2e_to_monitor_question
e2e_monitor_and_printer 2 N
e2e_type " "
e2e_expect "what direction is the wind coming from at the 100 M level?"
e2e_type "9"
e2e_expect "WIND DIRECTION 9"
$E2E_TMUX resize-window -t main -x 80 -y 20
e2e_expect "Personal TORVEX needs a terminal of at least 80 x 24;"
$E2E_TMUX resize-window -t main -x 80 -y 25
e2e_expect "(Enter a number from 0 to 360.)"
e2e_expect_at 7 5 "In degrees, what direction is the wind coming from at the 100 M level?"
e2e_expect_at 13 31 "   WIND DIRECTION 9"
e2e_expect_at 25 1 "1HELP"
e2e_expect_colour "after the window came back"
e2e_line "0"
e2e_expect "what direction is the wind coming from at the 10 M level?"
e2e_line "45"
e2e_expect "What is the wind speed in mph at the 100 M level?"
e2e_line "10"
e2e_expect "What is the wind speed in mph at the 10 M level?"
e2e_line "5"
e2e_expect "Stability Class method"
e2e_class_d
e2e_expect_at 9 75 " 90"
e2e_type "Y"
e2e_method_menu
e2e_type "1"
e2e_expect "the Stack Gas release information will be obtained from."
e2e_type "4"
e2e_expect "In standard units (from 0 - 255), what is Stack release data?"
e2e_line "10"
e2e_expect "Is the total Stack flowrate known (in cfm)?"
e2e_type "Y"
e2e_expect "In cfm, what is the Stack flowrate?"
e2e_line "100000"
e2e_duration
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_type " "
e2e_to_plume_start_time
e2e_line "0:00"
e2e_expect "***  Press The Space Bar Twice To Exit.  ***"
shown=$(e2e_screen | sed -n 17p)
sleep 5.5
if [ "$(e2e_screen | sed -n 17p)" != "$shown" ]; then e2e_pass; else
  e2e_fail "the display time did not move on by itself"; fi
e2e_signal HUP
expect_given_back 1 "SIGHUP at the plume display"

# The terminal goes away altogether (the window is closed): TX_START, whose parent shell
# outlives the hangup to record the status, ends as on SIGHUP.
e2e_next
e2e_install 3
e2e_write_launcher
$E2E_TMUX new-session -d -s main -x 80 -y 25 \
  "trap '' HUP; sh $E2E_DIR/run.sh; echo \$? > $E2E_DIR/status"
e2e_expect "W E L C O M E"
$E2E_TMUX kill-server
status=$(e2e_wait_exit)
if [ "$status" = 129 ]; then e2e_pass; else
  e2e_fail "a terminal that went away ended the run with status $status"; fi
e2e_expect_stderr_line "TX_START: ended by signal 1"

e2e_finish
