#!/bin/bash
# The elevated source methods in a real terminal, in colour: stack monitor channel B with
# the fan survey, the stack air sample, PASS and the stack manual isotopic mix, one after
# another through recalculation choice 4, then choice 3 for a design-basis elevated
# accident, and the stop. Each result screen is checked against values worked out by hand
# from the dispersion table (class D aloft at 10 mph, 4.47 m/s).
# Usage: E2E_DIST=build/dist bash tests/e2e/elevated_sources_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# The plain elevated title stands at column 19 in colour.
expect_elevated_results() {
  e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
  e2e_expect_at 3 19 "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
  e2e_expect_at 4 19 "--------------------------------------------"
}

# Stack location $1 from the method menu.
stack_location() {
  e2e_expect "in which to determine the \`source strength'."
  e2e_type "1"
  e2e_expect "the Stack Gas release information will be obtained from."
  e2e_type "$1"
}

# The flow-rate step with a known flow rate $1.
known_flow() {
  e2e_expect "Is the total Stack flowrate known (in cfm)?"
  e2e_type "Y"
  e2e_expect "In cfm, what is the Stack flowrate?"
  e2e_line "$1"
}

e2e_start 3
e2e_start_up 2 N
e2e_expect_colour "meteorological introduction"
e2e_type " "
e2e_worked_meteorology
e2e_method_menu

# Channel B, 5000 counts/s; fans: both reactor building fans asked, the first on, the first
# turbine fan on (70500 + 69000 = 139500 cfm); factor 100; 12.5 hours after shutdown
# (K = 120000); 1 hour 30 minutes.
stack_location 2
e2e_expect "(From Channel B)"
e2e_line "5000"
e2e_expect "Is the total Stack flowrate known (in cfm)?"
e2e_type "N"
e2e_expect "The next 10 screens require your input to determine"
fans=("Rx Building, Fan No. 1" "Rx Building, Fan No. 2" "Turbine Building, Fan No. 1"
  "Turbine Building, Fan No. 2" "Auxiliary Building, Fan No. 1" "Auxiliary Building, Fan No. 2"
  "Radwaste Building, Fan No. 1" "Radwaste Building, Fan No. 2" "Decon Area, Fan No. 1"
  "Decon Area, Fan No. 2")
answers=(Y N Y N N N N N N N)
for i in "${!fans[@]}"; do
  e2e_expect "${fans[$i]}"
  e2e_type "${answers[$i]}"
done
e2e_expect "Enter the latest flowmeter calibration conversion factor."
e2e_line "100"
e2e_expect "of time it has been since the reactor shut down."
e2e_line "7"
e2e_duration 1 30
expect_elevated_results
e2e_expect_result_row 0 "5.42E-08 8.13E-08 >99 2.17E-05 3.25E-05 >99"
e2e_expect_result_row 1 "1.61E-02 2.42E-02 >99 6.45E+00 9.68E+00 >99"
e2e_expect_result_row 4 "9.70E-03 1.46E-02 >99 3.88E+00 5.82E+00 >99"
e2e_expect_at 19 65 " 139500 "
e2e_expect_at 18 65 " 1.5 "
e2e_expect_colour "result screen"
e2e_to_recalculation

# Stack air sample of 5E-7 uCi/cc at 100000 cfm: Q = 5E-7 x 100000 x 4.72E-4, K = 316000.
e2e_type "4"
stack_location 3
e2e_expect "Do you know the total air concentration in the source of the release"
e2e_type "Y"
e2e_expect "In uCi/cc, what is the Stack air concentration?"
e2e_line "5E-7"
known_flow 100000
e2e_duration
expect_elevated_results
e2e_expect_result_row 1 "4.52E-06 9.04E-06 >99 1.81E-03 3.62E-03 >99"
e2e_expect_result_row 2 "1.02E-05 2.03E-05 >99 4.06E-03 8.13E-03 >99"
e2e_to_recalculation

# PASS reading 100 (C = 10^(100 / 179 x 7) / 259 uCi/cc) at 80000 cfm for 45 minutes: the
# rates reach the guides within hours.
e2e_type "4"
stack_location 4
e2e_expect "In standard units (from 0 - 255), what is Stack release data?"
e2e_line "100"
known_flow 80000
e2e_duration 0 45
expect_elevated_results
e2e_expect_result_row 0 "7.63E-04 5.73E-04 >99 3.05E-01 2.29E-01 >99"
e2e_expect_result_row 1 "2.27E+02 1.71E+02 4.40 9.09E+04 6.82E+04 0.05"
e2e_expect_result_row 4 "1.37E+02 1.03E+02 7.31 5.47E+04 4.10E+04 0.09"
e2e_expect_at 18 65 " .75 "
e2e_to_recalculation

# Stack manual isotopic mix: Xe 133 1E-3 and I 131 1E-6 uCi/cc, the rest 0, 100000 cfm.
e2e_type "4"
stack_location 3
e2e_expect "Do you know the total air concentration in the source of the release"
e2e_type "N"
e2e_expect "MANUAL INPUT OF ISOTOPIC MIX"
for c in 0 0 0 0 1E-3 0 0 0 1E-6 0 0 0 0; do
  e2e_line "$c"
done
known_flow 100000
e2e_duration
expect_elevated_results
e2e_expect_result_row 1 "9.10E-04 1.82E-03 >99 5.27E-02 1.05E-01 >99"
e2e_expect_result_row 3 "1.25E-03 2.50E-03 >99 7.25E-02 1.45E-01 >99"
e2e_to_recalculation

# Recalculation choice 3: the pressurized-water control rod drop, an elevated accident.
e2e_type "3"
e2e_expect "Select which type of nuclear plant design to evaluate:"
e2e_type "P"
e2e_expect "Loss Of Coolant Accident (LOCA)"
e2e_type "1"
e2e_expect " CONTROL ROD DROP"
e2e_expect "Kr 85    5.77E-003 uCi/cc"
e2e_type " "
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS"
e2e_expect_at 3 6 "    OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE USING DESIGN BASIS"
# Source terms 2645.17 and 181386.9 times the class-D dispersion factors.
e2e_expect_result_row 1 "1.60E-03 3.21E-03 >99 1.10E-01 2.20E-01 >99"
e2e_expect_result_row 4 "9.65E-04 1.93E-03 >99 6.61E-02 1.32E-01 >99"
e2e_expect_at 19 65 " 132000 "
e2e_expect_colour "design-basis results"
e2e_type " "
e2e_decline_extras
e2e_stop_with "S"
if [ -e "$E2E_DIR/printer.out" ]; then e2e_fail "printed without a printer"; else e2e_pass; fi

e2e_finish
