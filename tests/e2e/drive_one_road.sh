#!/bin/bash
# One floppy drive (drive code "1") in a real terminal: every disk-change prompt on the
# road, a wrong key at a prompt only beeping, help from TX_PROJ, TX_OFFAX and TX_TRACK
# asking for disk 1 and, on the way back, for disk 2; the starts between disk-2 programs
# without a prompt. Usage: E2E_DIST=build/dist bash tests/e2e/drive_one_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# A disk-change prompt $1: a wrong key leaves it on the screen, the space bar goes on.
disk_change() {
  e2e_expect "$1"
  e2e_expect_at 6 20 "$1"
  e2e_expect_at 8 20 "Press the Space Bar when you're ready to go on."
  e2e_type "x"
  sleep 0.5
  e2e_expect_at 6 20 "$1"
  e2e_key Space
}

# Help from a disk-2 program: disk 1 for TX_GUIDE ($1 is the prompt of that program),
# the help menu, disk 2 again for the way back.
help_across_disks() {
  e2e_key F1
  disk_change "$1"
  e2e_expect "* * *   H E L P   M E N U   * * *"
  e2e_key Space
  disk_change "Remove Disk 1 and insert Disk 2."
}

e2e_start 1
e2e_start_up 1 N
e2e_type " "
e2e_worked_meteorology
disk_change "Remove the TORVEX Main Disk and insert Disk 2."
e2e_expect "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR"
help_across_disks "Remove Disk 2 and insert Disk 1."
e2e_expect "based on FSAR Design Basis Accidents?"

# TX_PROJ starts TX_BASIS and TX_BASIS starts TX_PROJ without a prompt.
e2e_type "Y"
e2e_expect "Select which type of nuclear plant design to evaluate:"
e2e_type "B"
e2e_expect "LOCA in Drywell   -    Elevated Release"
e2e_type "3"
e2e_expect "LOCA IN DRYWELL (ELEVATED RELEASE)"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS"
e2e_type " "

# TX_PROJ starts TX_OFFAX and TX_OFFAX starts TX_TRACK at once.
e2e_expect "Do you want to calculate off-centerline dose rates?"
e2e_type "Y"
e2e_expect "THIS PROGRAM WILL DISPLAY OFF-CENTERLINE RADIATION EXPOSURE LEVELS."
help_across_disks "Remove Disk 2 and insert Disk 1."
e2e_expect "Do you want to calculate off-centerline whole body doses?"
e2e_type "N"
e2e_expect "Do you want to calculate off-centerline child thyroid doses?"
e2e_type "N"
e2e_expect "Do you want to display plume location and travel?"
e2e_type "Y"
e2e_expect "THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL."
help_across_disks "Please remove Disk 2 and insert Disk 1."
e2e_expect "At what time did the release start or is expected to start?"
e2e_line "21:00"
e2e_expect "ELEVATED RELEASE PLUME LOCATION DISPLAY"
e2e_type " "
e2e_type " "
e2e_expect "Print \`R' to recalculate, \`S' to stop."
e2e_type "R"
disk_change "Please remove Disk 2 and insert Disk 1."

# Recalculation choice 3 from TX_METEO: disk 2 again, then TX_BASIS.
e2e_expect "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION."
e2e_type "3"
disk_change "Remove the TORVEX Main Disk and insert Disk 2."
e2e_expect "Select which type of nuclear plant design to evaluate:"
e2e_type "P"
e2e_expect "Loss Of Coolant Accident (LOCA)"
e2e_type "4"
e2e_expect "  STEAMLINE BREAK"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS"
e2e_expect "Release Duration (hrs): 2"

# TX_PROJ's recalculation asks for disk 1.
e2e_type " "
e2e_decline_extras "Press \`R' to recalculate, \`S' to stop."
e2e_type "R"
disk_change "Remove Disk 2 and insert Disk 1."
e2e_expect "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION."

# Choice 4: disk 2, the method menu, the field monitoring program without a prompt.
e2e_type "4"
disk_change "Remove the TORVEX Main Disk and insert Disk 2."
e2e_expect "in which to determine the \`source strength'."
e2e_type "3"
e2e_expect "Choose one of the following Offsite Monitoring methods."
e2e_type "2"
e2e_expect "Enter the downwind distance of the Monitoring Team."
e2e_line "1"
e2e_expect "Input the dose rate at the downwind distance."
e2e_line "500"
e2e_expect "time after shutdown."
e2e_line "1"
e2e_expect "Is the duration of the release known?"
e2e_type "N"
e2e_expect "What type of release is it?"
e2e_type "2"
e2e_expect "PRESS ANY KEY TO CONTINUE"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA"
e2e_type " "
e2e_decline_extras "Press \`R' to recalculate, \`S' to stop."
e2e_stop_with "S"

e2e_finish
