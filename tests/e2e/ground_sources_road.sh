#!/bin/bash
# The ground and field source methods in a real terminal, monochrome: the ground total
# concentration, the ground manual isotopic mix, field monitoring through TX_FIELD (an air
# sample taken as an elevated release, recalculated with new meteorology without a
# question, then a general area survey taken as a ground release), and recalculation
# choice 3 for a design-basis ground accident. Values worked out by hand from the tables
# (class D, 10 m wind 5 mph = 2.235 m/s, 100 m wind 10 mph = 4.47 m/s).
# Usage: E2E_DIST=build/dist bash tests/e2e/ground_sources_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# The plain ground title stands at column 20 in monochrome.
expect_ground_results() {
  e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE"
  e2e_expect_at 3 20 "OFFSITE DOSE PROJECTION FOR GROUND RELEASE"
  e2e_expect_at 19 40 "Release Flow Rate (cfm):"
}

# The ground flow-rate question with a known flow rate $1.
known_release_flow() {
  e2e_expect "Is the release flow rate known?"
  e2e_type "Y"
  e2e_expect "FLOW RATE (CUBIC FT/MIN)"
  e2e_line "$1"
}

# From the method menu into TX_FIELD.
field_monitoring() {
  e2e_expect "in which to determine the \`source strength'."
  e2e_type "3"
  e2e_expect "Choose one of the following Offsite Monitoring methods."
}

e2e_start 3
e2e_start_up 1 N
e2e_type " "
e2e_worked_meteorology
e2e_method_menu

# Ground total concentration 2E-6 uCi/cc at 5000 cfm: rate = 5000 x 2E-6 x 4.72E-4, K = 316000.
e2e_type "2"
e2e_expect "Is the total release air concentration (in uCi/cc) known?"
e2e_type "Y"
e2e_expect "TOTAL AIR CONCENTRATION (uCi/cc)"
e2e_line "2E-6"
known_release_flow 5000
e2e_duration
expect_ground_results
e2e_expect_result_row 0 "2.27E-04 4.54E-04 >99 9.08E-02 1.82E-01 >99"
e2e_expect_result_row 1 "4.67E-05 9.34E-05 >99 1.87E-02 3.74E-02 >99"
e2e_expect_result_row 4 "1.33E-06 2.67E-06 >99 5.34E-04 1.07E-03 >99"
e2e_expect "Affected Sector:       SW"
e2e_expect "Wind Speed (mph):      5"
e2e_expect_monochrome "ground results"
e2e_to_recalculation

# Ground manual mix: Kr 88 1E-4 and I 131 2E-7 uCi/cc, the rest 0, at 2000 cfm.
e2e_type "4"
e2e_expect "in which to determine the \`source strength'."
e2e_type "2"
e2e_expect "Is the total release air concentration (in uCi/cc) known?"
e2e_type "N"
e2e_expect "Do you have actual air sample radionuclide concentrations?"
e2e_type "Y"
e2e_expect "MANUAL INPUT OF ISOTOPIC MIX"
for c in 0 0 0 1E-4 0 0 0 0 2E-7 0 0 0 0; do
  e2e_line "$c"
done
known_release_flow 2000
e2e_duration
expect_ground_results
e2e_expect_result_row 0 "1.90E-02 3.79E-02 >99 5.28E-02 1.06E-01 >99"
e2e_expect_result_row 2 "1.23E-03 2.45E-03 >99 3.42E-03 6.84E-03 >99"
e2e_to_recalculation

# Field air sample: 1000 cpm at 25 % efficiency, 0 hours after shutdown, 0.5 mile, 2 hours;
# W = 1000 x 7.5E-11 / 25 x 1.67E6 = 5.01E-3 mR/h; taken as an elevated release.
e2e_type "4"
field_monitoring
e2e_type "1"
e2e_air_sample
e2e_expect "FIELD MONITORING AIR SAMPLE DATA"
e2e_expect "Whole Body dose rate:"
e2e_expect_at 11 50 " 50.10E-04"
e2e_expect_at 12 50 " 20.04E-01"
e2e_expect "What type of release is it?"
e2e_type "1"
e2e_expect "***  PRESS ANY KEY TO CONTINUE  ***"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA"
e2e_expect_at 3 9 "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA"
e2e_expect_result_row 1 "4.24E-05 8.49E-05 >99 0.00E+00 0.00E+00 >99"
e2e_expect_result_row 2 "9.53E-05 1.91E-04 >99 0.00E+00 0.00E+00 >99"
e2e_expect "Stack Flow Rate (cfm):  N/A"
e2e_to_recalculation

# Recalculation choice 2 with 20 mph aloft: TX_FIELD recomputes from the kept source
# strength without a question; the elevated rates halve.
e2e_type "2"
e2e_class_d_meteorology 90 45 20 5
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING FIELD DATA"
e2e_expect_result_row 1 "2.12E-05 4.24E-05 >99 0.00E+00 0.00E+00 >99"
e2e_expect_result_row 4 "1.28E-05 2.55E-05 >99 0.00E+00 0.00E+00 >99"
e2e_expect "Wind Speed (mph):      20"
e2e_to_recalculation

# Field general area survey: 500 mR/h at 2 miles, 2.5 hours after shutdown (K = 430000),
# 4 hours; taken as a ground release.
e2e_type "4"
field_monitoring
e2e_type "2"
e2e_expect "Enter the downwind distance of the Monitoring Team."
e2e_line "2"
e2e_expect "Input the dose rate at the downwind distance."
e2e_line "500"
e2e_expect "time after shutdown."
e2e_line "3"
e2e_expect "Is the duration of the release known?"
e2e_type "Y"
e2e_expect "DURATION"
e2e_line "4"
e2e_expect "FIELD MONITORING GENERAL AREA SURVEY DATA"
e2e_expect "What type of release is it?"
e2e_type "2"
e2e_expect "PRESS ANY KEY TO CONTINUE"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA"
e2e_expect_at 3 10 "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING FIELD DATA"
e2e_expect_result_row 0 "8.50E+03 3.40E+04 0.12 0.00E+00 0.00E+00 >99"
e2e_expect_result_row 3 "1.50E+02 6.00E+02 6.67 0.00E+00 0.00E+00 >99"
e2e_expect_result_row 4 "5.00E+01 2.00E+02 20.00 0.00E+00 0.00E+00 >99"
e2e_expect "Release Duration (hrs): 4"
e2e_to_recalculation

# Recalculation choice 3: the boiling-water steamline break, a ground accident of 0.003 h.
e2e_type "3"
e2e_expect "Select which type of nuclear plant design to evaluate:"
e2e_type "B"
e2e_expect "Steamline Break   -    Ground Release"
e2e_type "5"
e2e_expect "STEAMLINE BREAK (GROUND RELEASE)"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS"
e2e_expect_at 3 6 "    OFFSITE DOSE PROJECTION FOR GROUND RELEASE USING DESIGN BASIS"
e2e_expect_result_row 0 "1.10E-01 3.29E-04 >99 7.50E+00 2.25E-02 >99"
e2e_expect_result_row 4 "6.45E-04 1.94E-06 >99 4.41E-02 1.32E-04 >99"
e2e_expect "Release Duration (hrs): .003"
e2e_expect "Release Flow Rate (cfm): 2.35E+07"
e2e_expect_monochrome "design-basis results"
e2e_type " "
e2e_decline_extras "Press \`R' to recalculate, \`S' to stop."
e2e_stop_with "x"

e2e_finish
