#!/bin/bash
# Faults injected into a real run, monochrome, the printer a file:
# - the printer file's folder is missing: the handler's printer screen, a key retries and
#   fails again, the folder is made, a key, and the form comes out whole;
# - the program file TX_PROJ is removed before TX_METEO hands over: "F I L E  N O T
#   F O U N D" until it is back, then a key starts it;
# - the printer file reaches the file-size limit in the middle of a form (a full device):
#   the out-of-paper screen, a key retries and fails again, the limit is raised, a key, and
#   the form comes out whole, no line lost or sent twice;
# - a wind speed of 0 at the release height: the calculation fault reaches the handler,
#   which ends the program after a key.
# Usage: E2E_DIST=build/dist bash tests/e2e/faults_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

spool="$E2E_DIR/spool"
printed="$spool/printer.out"
E2E_PRINTER="file:$printed"

e2e_start 3
e2e_start_up 1 Y 06/15/90 21:15
e2e_type " "
e2e_method2_meteorology

# The summary's "Y" prints the form into a folder that is not there.
rm "$E2E_DIR/TORVEX/TX_PROJ"
e2e_type "Y"
e2e_expect "C H E C K  P R I N T E R"
e2e_expect_at 22 15 "T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E."
e2e_type " "
sleep 0.5
e2e_expect_at 20 24 "C H E C K  P R I N T E R"
mkdir "$spool"
e2e_type " "

# The form goes out; the hand-over finds no TX_PROJ.
e2e_expect "F I L E  N O T  F O U N D"
e2e_expect_at 18 24 "C H E C K   D I S K"
e2e_expect_form "$E2E_FIXTURES/meteo/form_method2.prn" "$printed"
mv "$printed" "$E2E_DIR/meteo-method2.prn"
e2e_type " "
sleep 0.5
e2e_expect_at 16 24 "F I L E  N O T  F O U N D"
ln -s TX_START "$E2E_DIR/TORVEX/TX_PROJ"
e2e_type " "
e2e_method_menu

# Channel A of the worked example, results with this meteorology, a whole form.
e2e_type "1"
e2e_channel_a_source
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_to_recalculation
mv "$printed" "$E2E_DIR/director-method2.prn"

# Recalculation choice 2 with the worked example's meteorology: the worked example's screen
# and form again.
e2e_type "2"
e2e_worked_meteorology
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_expect_screen "$E2E_FIXTURES/proj/worked_example_monochrome.txt"
e2e_settled_file "$printed"
mv "$printed" "$E2E_DIR/meteo-worked.prn"

# 1024 bytes of printer file at most: the form of about 2300 bytes stops halfway.
pid=$(cat "$E2E_DIR/pid")
prlimit --pid "$pid" --fsize=1024:unlimited
e2e_type " "
e2e_expect "T U R N  O N  P R I N T E R  O R  R E S T A R T  P R O G R A M  &  S E L E C T"
e2e_expect_at 20 22 "N O  P R I N T E R  O P T I O N"
half=$(stat -c %s "$printed")
if [ "$half" -gt 0 ] && [ "$half" -le 1024 ]; then e2e_pass; else
  e2e_fail "the form stopped at $half bytes"; fi
e2e_type " "
sleep 0.5
e2e_expect_at 18 2 "T U R N  O N  P R I N T E R  O R  R E S T A R T  P R O G R A M  &  S E L E C T"
if [ "$(stat -c %s "$printed")" = "$half" ]; then e2e_pass; else e2e_fail "a failed retry changed the file"; fi
prlimit --pid "$pid" --fsize=unlimited:unlimited
e2e_type " "
e2e_expect "Do you want to calculate off-centerline dose rates?"
e2e_decode_form "$E2E_FIXTURES/proj/director_form_elevated.txt" >"$E2E_DIR/director.expected"
e2e_expect_form "$E2E_DIR/director.expected" "$printed"
mv "$printed" "$E2E_DIR/director-worked.prn"

# Recalculation choice 2 with no wind aloft: the dispersion factor divides by zero.
e2e_decline_extras "Press \`R' to recalculate, \`S' to stop."
e2e_type "R"
e2e_expect "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION."
e2e_type "2"
e2e_class_d_meteorology 90 45 0 5
e2e_expect "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION."
e2e_expect_at 21 23 "R E S T A R T   P R O G R A M"
e2e_type " "
status=$(e2e_wait_exit)
if [ "$status" = 0 ]; then e2e_pass; else e2e_fail "the calculation fault ended the run with status $status"; fi
if grep -q "ended by signal" "$E2E_DIR/stderr"; then e2e_fail "$(cat "$E2E_DIR/stderr")"; else e2e_pass; fi

e2e_finish
