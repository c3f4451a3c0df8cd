#!/bin/bash
# The worked example in a window of 80 x 24, monochrome, the printer a file, with the
# function keys of a terminal that has other ones or none: F1 by PuTTY's sequence at the
# meteorological introduction and by Esc then 1 at the plume display's introduction, F2 and
# F3 by Esc 2 and Esc 3 on the plume display, a lone Esc at a wait for a key.
# Usage: E2E_DIST=build/dist bash tests/e2e/short_window_keys_road.sh
E2E_ROWS=24
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

printed="$E2E_DIR/printer.out"

e2e_start 3
e2e_start_up 1 Y 06/15/90 21:15
if [ "$(e2e_screen | wc -l)" = 24 ]; then e2e_pass; else e2e_fail "the pane is not 24 rows"; fi

# F1 as PuTTY sends it by default, whatever TERM says.
e2e_type $'\e[11~'
e2e_help_round_trip 5 "* * *   HOW DOES PLUME DISPERSION OCCUR   * * *"
# Back from help, TX_METEO goes on at its first question.
e2e_worked_meteorology
e2e_method_menu
e2e_take_form meteo-worked.prn

e2e_type "1"
e2e_channel_a_source
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
# Rows 1 to 24 as on 80 x 25; row 25, the soft-key labels, is left out.
head -n 24 "$E2E_FIXTURES/proj/worked_example_monochrome.txt" >"$E2E_DIR/result-24.txt"
e2e_expect_screen "$E2E_DIR/result-24.txt"
e2e_expect_result_row 1 "1.99E-02 3.98E-02 >99 7.97E+00 1.59E+01 >99"
e2e_expect_at 8 14 " 6.69E-08"
e2e_expect_monochrome "result screen"

# A lone Esc is a key like any other at the wait.
e2e_key Escape
e2e_expect "Do you want to calculate off-centerline dose rates?"
e2e_decode_form "$E2E_FIXTURES/proj/director_form_elevated.txt" >"$E2E_DIR/director.expected"
e2e_expect_form "$E2E_DIR/director.expected" "$printed"
e2e_take_form director-worked.prn
e2e_type "N"
e2e_expect "Do you want to display plume location and travel?"
e2e_type "Y"
e2e_expect "THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL."

# F1 as Esc, then 1 typed a moment later.
e2e_key Escape
sleep 0.3
e2e_type "1"
e2e_help_round_trip 3 "* * *   UNDERSTANDING METEOROLOGY   * * *"
e2e_expect "At what time did the release start or is expected to start?"
e2e_line "21:00"
e2e_expect "ELEVATED RELEASE PLUME LOCATION DISPLAY"
e2e_expect "***  Press The Space Bar Twice To Exit.  ***"
e2e_expect_at 3 57 "Wind Speed:     10 mph"
# F2 as Esc 2 moves the time on, F3 as Esc 3 makes a hardcopy.
e2e_plume_step_and_copy "Escape 2" "Escape 3"
e2e_take_form track.prn
e2e_expect_plume_copies "$E2E_DIR/track.prn"

e2e_stop_with "S"

e2e_finish
