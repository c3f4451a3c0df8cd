#!/bin/bash
# Help in a real terminal: F1 from TX_START (which then starts from its beginning and
# takes the new monitor answer), from TX_METEO's introduction (the entry then begins at
# the first wind direction) and from TX_PROJ (its introduction skipped, also from the middle
# of a typed entry); a wrong key at the menu.
# Usage: E2E_DIST=build/dist bash tests/e2e/help_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

e2e_start 3

# TX_START, monochrome, F1 at the title screen.
e2e_expect "W E L C O M E"
e2e_type " "
e2e_expect "Is this the correct date & time?"
e2e_type "y"
e2e_expect "OPERATIONAL  NOTES"
e2e_type "x"
e2e_expect "What type of monitor are you using?"
e2e_type "1"
e2e_expect "Is there a printer connected?"
e2e_type "N"
e2e_expect "Press any key to continue."
e2e_expect_monochrome "title screen, monochrome answer"
e2e_key F1
e2e_expect "* * *   H E L P   M E N U   * * *"
e2e_type "9"
e2e_expect "INCORRECT INPUT, TRY AGAIN"
e2e_expect "Selection (1, 2, 3, 4, 5, 6, 7, or 8) ?"
e2e_help_round_trip 4 "* * *   WHAT IS A RELEASE SOURCE TERM   * * *"

# Back in TX_START from its beginning; this time a colour monitor.
e2e_to_monitor_question
e2e_type "2"
e2e_expect "Is there a printer connected?"
e2e_type "N"
e2e_expect "Press any key to continue."
e2e_expect_colour "title screen after help, colour answer"
sleep 1.5
e2e_type "x"

# TX_METEO: F1 at its introduction; back from help the entry starts at once.
e2e_expect "THIS NEXT SECTION IS FOR METEOROLOGICAL DATA INPUT."
e2e_key F1
e2e_help_round_trip 3 "* * *   UNDERSTANDING METEOROLOGY   * * *"
e2e_expect "In degrees, what direction is the wind coming from at the 100 M level?"
e2e_expect_colour "TX_METEO after help"
e2e_worked_meteorology

# TX_PROJ: F1 at its introduction; back from help the design-basis question comes first.
e2e_expect "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR"
e2e_key F1
e2e_help_round_trip 5 "* * *   HOW DOES PLUME DISPERSION OCCUR   * * *"
e2e_expect "based on FSAR Design Basis Accidents?"
e2e_type "N"
e2e_expect "in which to determine the \`source strength'."

# F1 in the middle of a typed entry: the half-typed counts are dropped and, back from
# help, the design-basis question comes again.
e2e_type "1"
e2e_expect "the Stack Gas release information will be obtained from."
e2e_type "1"
e2e_expect "In counts/second, what is the Stack Gas Monitor value?"
e2e_type "12"
e2e_expect " VALUE 12"
e2e_key F1
e2e_help_round_trip 4 "* * *   WHAT IS A RELEASE SOURCE TERM   * * *"
e2e_expect "based on FSAR Design Basis Accidents?"

# The design-basis road to its results, and the stop.
e2e_type "Y"
e2e_expect "Select which type of nuclear plant design to evaluate:"
e2e_type "B"
e2e_expect "Control Rod Drop  -    Elevated Release"
e2e_type "1"
e2e_expect " CONTROL ROD DROP (ELEVATED RELEASE)"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS"
e2e_expect_result_row 1 "1.60E-03 3.21E-03 >99 1.10E-01 2.20E-01 >99"
e2e_type " "
e2e_decline_extras
e2e_stop_with "S"

e2e_finish
