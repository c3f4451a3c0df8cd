#!/bin/bash
# The worked example in a real terminal, monochrome, the printer a file: the clock set at
# start-up, stack monitor channel A to its result screen and Emergency Director form,
# off-centerline grids, the plume display, help from TX_OFFAX and TX_TRACK, a window too
# small and back, then recalculation choices 2 and 1 with the meteorological forms compared
# byte for byte, and the stop. The run leaves a record whose first entry is the first result
# screen's, and a key log that txreplay runs again to the same forms and entries.
# Usage: E2E_DIST=build/dist bash tests/e2e/worked_example_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

printed="$E2E_DIR/printer.out"

e2e_start 3
e2e_start_up 1 Y 06/15/90 21:15
e2e_expect_monochrome "meteorological introduction"
e2e_type " "
e2e_worked_meteorology
e2e_method_menu
e2e_take_form meteo-worked.prn
if [ "$(tail -c 1 "$E2E_DIR/meteo-worked.prn" | od -An -tx1 | tr -d ' ')" = 0c ]; then e2e_pass; else
  e2e_fail "the first meteorological form does not end with a form feed"; fi

e2e_type "1"
e2e_channel_a_source
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_expect_screen "$E2E_FIXTURES/proj/worked_example_monochrome.txt"
e2e_expect_result_row 1 "1.99E-02 3.98E-02 >99 7.97E+00 1.59E+01 >99"
e2e_expect_at 8 14 " 6.69E-08"
e2e_expect_monochrome "result screen"
e2e_screen >"$E2E_DIR/result-worked.txt"

# A window narrower than 80 columns shows the message; back at 80 x 25 the whole screen is
# there again.
$E2E_TMUX resize-window -t main -x 79 -y 24
e2e_expect "Personal TORVEX needs a terminal of at least 80 x 24;"
$E2E_TMUX resize-window -t main -x 80 -y 25
sleep 0.5
e2e_expect "Wind Speed (mph):      10"
e2e_expect_screen "$E2E_FIXTURES/proj/worked_example_monochrome.txt"

e2e_type " "
e2e_expect "Do you want to calculate off-centerline dose rates?"
e2e_decode_form "$E2E_FIXTURES/proj/director_form_elevated.txt" >"$E2E_DIR/director.expected"
e2e_expect_form "$E2E_DIR/director.expected" "$printed"
e2e_take_form director-worked.prn

# TX_OFFAX: help from its introduction, then the grids built from the doses just shown.
e2e_type "Y"
e2e_expect "THIS PROGRAM WILL DISPLAY OFF-CENTERLINE RADIATION EXPOSURE LEVELS."
e2e_key F1
e2e_help_round_trip 5 "* * *   HOW DOES PLUME DISPERSION OCCUR   * * *"
e2e_expect "Do you want to calculate off-centerline whole body doses?"
e2e_type "Y"
e2e_expect "WHOLE BODY INTEGRATED DOSES"
e2e_expect_at 13 1 "CL┤  1.34E-07   3.98E-02   8.95E-02   5.48E-02   2.40E-02"
e2e_type " "
e2e_expect "Do you want to calculate off-centerline child thyroid doses?"
e2e_take_form offax-whole-body.prn
e2e_type "Y"
e2e_expect "CHILD THYROID INTEGRATED DOSES"
e2e_expect_at 13 1 "CL┤  5.35E-05   1.59E+01   3.58E+01   2.19E+01   9.58E+00"
e2e_type " "
e2e_expect "Do you want to display plume location and travel?"
e2e_take_form offax-thyroid.prn
for form in offax-whole-body offax-thyroid; do
  if grep -qa "OFF-CENTERLINE" "$E2E_DIR/$form.prn"; then e2e_pass; else e2e_fail "$form not printed"; fi
done

# TX_TRACK: help from its introduction, then the elevated display and the time steps.
e2e_type "Y"
e2e_expect "THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL."
e2e_key F1
e2e_help_round_trip 3 "* * *   UNDERSTANDING METEOROLOGY   * * *"
e2e_expect "At what time did the release start or is expected to start?"
e2e_line "21:00"
e2e_expect "ELEVATED RELEASE PLUME LOCATION DISPLAY"
e2e_expect "***  Press The Space Bar Twice To Exit.  ***"
e2e_expect_at 3 57 "Wind Speed:     10 mph"
e2e_expect_at 4 57 "Wind Direction: W"
e2e_expect_at 11 3 "T"
# F2 moves the time on, F3 makes a hardcopy.
e2e_plume_step_and_copy F2 F3
e2e_take_form track.prn
e2e_expect_plume_copies "$E2E_DIR/track.prn"
e2e_type "R"

# Recalculation choice 2: new meteorology by the temperature-difference method, the same
# source; its form is the hand-written fixture, its results follow without a question.
e2e_expect "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION."
e2e_type "2"
e2e_method2_meteorology
e2e_type "Y"
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_expect_form "$E2E_FIXTURES/meteo/form_method2.prn" "$printed"
e2e_take_form meteo-method2.prn
# Channel A's release rate with class C aloft: 9.65E-6 / 4.47 x Q x 530000 at 1 mile.
e2e_expect_result_row 0 "4.31E-03 8.63E-03 >99 1.73E+00 3.45E+00 >99"
e2e_expect_result_row 1 "7.09E-02 1.42E-01 >99 2.84E+01 5.67E+01 >99"
e2e_expect_result_row 4 "2.31E-03 4.62E-03 >99 9.23E-01 1.85E+00 >99"
e2e_expect_at 20 40 "Stability Class:   C/SLIGHTLY UNSTABLE"
e2e_to_recalculation
e2e_take_form director-method2.prn

# Recalculation choice 1: everything again. Title selection F aloft and B on the ground
# gives the second fixture form; then the design-basis question, "N", and channel A again.
e2e_type "1"
e2e_wind 0 200 100 0
e2e_type "1"
e2e_expect "ELEVATED Stability Class."
e2e_type "F"
e2e_expect "Class the same as the ELEVATED?"
e2e_type "N"
e2e_expect "What is the title of the GROUND"
e2e_type "B"
e2e_expect "IS THE DATA LISTED ABOVE CORRECT?"
e2e_type "Y"
e2e_expect "based on FSAR Design Basis Accidents?"
e2e_expect_form "$E2E_FIXTURES/meteo/form_title.prn" "$printed"
e2e_take_form meteo-title.prn
e2e_type "N"
e2e_expect "in which to determine the \`source strength'."
e2e_type "1"
e2e_channel_a_source
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
# Class F aloft at 100 mph: the 0.3-mile value is 0, so is the rate.
e2e_expect_result_row 0 "0.00E+00 0.00E+00 >99 0.00E+00 0.00E+00 >99"
e2e_expect_result_row 3 "5.21E-04 1.04E-03 >99 2.08E-01 4.17E-01 >99"
e2e_expect_result_row 4 "9.33E-04 1.87E-03 >99 3.73E-01 7.47E-01 >99"
e2e_expect "Wind Speed (mph):      100"
e2e_type " "
e2e_decline_extras "Press \`R' to recalculate, \`S' to stop."
e2e_stop_with "S"
e2e_take_form director-stop.prn
for form in director-method2 director-stop; do
  if grep -qa "EMERGENCY DIRECTOR" "$E2E_DIR/$form.prn"; then e2e_pass; else e2e_fail "$form not printed"; fi
done

# The record: the first entry holds the answers as typed and the 30 results and the
# readings as the result screen showed them; one entry per result shown.
state=$E2E_DIR/state/torvex
check="python3 $(dirname "$0")/record_check.py"
if $check screen "$E2E_DIR/result-worked.txt" "$state/record.jsonl" 1 start.clock_correct=N \
  start.date=06/15/90 start.time=21:15 start.monitor=1 start.printer=Y \
  met.wind_direction_100m=90 met.wind_direction_10m=45 met.wind_speed_100m=10 \
  met.wind_speed_10m=5 met.stability_method=1 met.elevated_title=D met.ground_same=Y \
  met.data_correct=Y source.design_basis=N source.method=1 source.stack_location=1 \
  source.monitor_value=1000 source.flowrate_known=Y source.stack_flowrate=100000 \
  source.conversion_factor=150 source.shutdown_choice=1 duration.known=N >&2; then
  e2e_pass
else e2e_fail "the first record entry is not the result screen"; fi
entries=$(wc -l <"$state/record.jsonl")
keylogs=("$state"/*.keys.jsonl)
if [ "${#keylogs[@]}" = 1 ] && [[ ${keylogs[0]} == *-1..$entries.keys.jsonl ]]; then e2e_pass; else
  e2e_fail "key logs for $entries entries: ${keylogs[*]}"; fi

# The key log run again: the Emergency Director form of the worked example byte for byte,
# the whole printer stream of the run, and the same record entries, machine time aside.
if "$E2E_DIR/TORVEX/txreplay" "${keylogs[0]}" --printer "$E2E_DIR/replay.prn" \
  --record "$E2E_DIR/replay.jsonl" 2>"$E2E_DIR/replay.err"; then e2e_pass; else
  e2e_fail "txreplay: $(cat "$E2E_DIR/replay.err")"; fi
before=$(stat -c %s "$E2E_DIR/meteo-worked.prn")
if cmp <(tail -c +$((before + 1)) "$E2E_DIR/replay.prn" | head -c "$(stat -c %s "$E2E_DIR/director-worked.prn")") \
  "$E2E_DIR/director-worked.prn" >&2; then e2e_pass; else
  e2e_fail "the replay's Emergency Director form differs from the run's"; fi
(cd "$E2E_DIR" && cat meteo-worked.prn director-worked.prn offax-whole-body.prn offax-thyroid.prn \
  track.prn meteo-method2.prn director-method2.prn meteo-title.prn director-stop.prn) >"$E2E_DIR/run.prn"
if cmp "$E2E_DIR/run.prn" "$E2E_DIR/replay.prn" >&2; then e2e_pass; else
  e2e_fail "the replay's printer stream differs from the run's"; fi
if $check same "$state/record.jsonl" "$E2E_DIR/replay.jsonl" >&2; then e2e_pass; else
  e2e_fail "the replay's record entries differ from the run's"; fi

# The replay checked against the run's own record: it agrees; a key log with one typed
# digit edited is refused, naming the edited line.
if "$E2E_DIR/TORVEX/txreplay" "${keylogs[0]}" --verify "$state/record.jsonl" \
  2>"$E2E_DIR/verify.err" && grep -q "the replay agrees with the run: $entries entries" \
  "$E2E_DIR/verify.err"; then e2e_pass; else
  e2e_fail "txreplay --verify: $(cat "$E2E_DIR/verify.err")"; fi
edited=$(grep -n '"ch":"1"' "${keylogs[0]}" | tail -n 1 | cut -d: -f1)
sed "${edited}s/\"ch\":\"1\"/\"ch\":\"2\"/" "${keylogs[0]}" >"$E2E_DIR/edited.keys.jsonl"
status=0
"$E2E_DIR/TORVEX/txreplay" "$E2E_DIR/edited.keys.jsonl" --verify "$state/record.jsonl" \
  2>"$E2E_DIR/verify-edited.err" || status=$?
if [ "$status" = 1 ] && grep -q "edited.keys.jsonl line $edited: the digest does not follow" \
  "$E2E_DIR/verify-edited.err"; then e2e_pass; else
  e2e_fail "txreplay --verify of an edited log (status $status): $(cat "$E2E_DIR/verify-edited.err")"; fi

e2e_finish
