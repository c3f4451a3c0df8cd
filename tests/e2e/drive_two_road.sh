#!/bin/bash
# Two floppy drives (drive code "2") in a real terminal, in colour: the second disk's
# programs are only in the folder B (drive B:), so every one of them that runs was started
# from B:. The prompt for drive B:, a program missing there and put back, help from
# TX_PROJ, TX_OFFAX and TX_TRACK back to the program on B:, field monitoring and a
# design-basis accident from B:. Usage: E2E_DIST=build/dist bash tests/e2e/drive_two_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# Help and back, with no disk prompt on either way.
help_there_and_back() {
  e2e_key F1
  e2e_help_round_trip "$1" "$2"
}

e2e_start 2
for p in TX_PROJ TX_BASIS TX_FIELD TX_OFFAX TX_TRACK; do
  if [ -e "$E2E_DIR/TORVEX/$p" ] || [ ! -e "$E2E_DIR/B/$p" ]; then
    e2e_fail "$p is not on drive B: alone"
  fi
done
e2e_start_up 2 N
e2e_type " "
e2e_worked_meteorology
e2e_expect "Please insert Disk 2 into Drive B."
e2e_expect_at 8 20 "Press the Space Bar when you're ready to go on."

# Disk 2 not yet in drive B: the handler's disk message, a key retries; once the program
# is there, a key starts it.
mv "$E2E_DIR/B/TX_PROJ" "$E2E_DIR/TX_PROJ.away"
e2e_key Space
e2e_expect "F I L E  N O T  F O U N D"
e2e_expect_at 18 24 "C H E C K   D I S K"
e2e_type " "
sleep 0.5
e2e_expect_at 16 24 "F I L E  N O T  F O U N D"
mv "$E2E_DIR/TX_PROJ.away" "$E2E_DIR/B/TX_PROJ"
e2e_type " "
e2e_expect "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR"
help_there_and_back 4 "* * *   WHAT IS A RELEASE SOURCE TERM   * * *"
e2e_expect "based on FSAR Design Basis Accidents?"
e2e_type "N"

# Field monitoring from B:, and back to B:TX_PROJ.
e2e_expect "in which to determine the \`source strength'."
e2e_type "3"
e2e_expect "Choose one of the following Offsite Monitoring methods."
e2e_type "1"
e2e_air_sample
e2e_expect "What type of release is it?"
e2e_type "2"
e2e_expect "***  PRESS ANY KEY TO CONTINUE  ***"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA"
e2e_expect_colour "field results from B:"
e2e_type " "

# TX_OFFAX and TX_TRACK from B:, each with help and back.
e2e_expect "Do you want to calculate off-centerline dose rates?"
e2e_type "Y"
e2e_expect "THIS PROGRAM WILL DISPLAY OFF-CENTERLINE RADIATION EXPOSURE LEVELS."
help_there_and_back 5 "* * *   HOW DOES PLUME DISPERSION OCCUR   * * *"
e2e_expect "Do you want to calculate off-centerline whole body doses?"
e2e_type "Y"
e2e_expect "WHOLE BODY INTEGRATED DOSES"
e2e_type " "
e2e_expect "Do you want to calculate off-centerline child thyroid doses?"
e2e_type "N"
e2e_expect "Do you want to display plume location and travel?"
e2e_type "Y"
e2e_expect "THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL."
help_there_and_back 3 "* * *   UNDERSTANDING METEOROLOGY   * * *"
e2e_expect "At what time did the release start or is expected to start?"
e2e_line "21:00"
e2e_expect "GROUND LEVEL RELEASE PLUME LOCATION DISPLAY"
e2e_expect_at 3 57 "Wind Speed:     5 mph"
e2e_type " "
e2e_type " "
e2e_expect "' to recalculate, \`"

# TX_TRACK starts TX_METEO from the current drive; choice 3 asks for drive B: again.
e2e_type "R"
e2e_expect "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION."
e2e_type "3"
e2e_expect "Please insert Disk 2 into Drive B."
e2e_key Space
e2e_expect "Select which type of nuclear plant design to evaluate:"
e2e_type "B"
e2e_expect "LOCA in Drywell   -    Ground Release"
e2e_type "4"
e2e_expect "LOCA IN DRYWELL (GROUND RELEASE)"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS"
e2e_expect "Release Flow Rate (cfm):"
e2e_type " "
e2e_decline_extras
e2e_stop_with "S"

e2e_finish
