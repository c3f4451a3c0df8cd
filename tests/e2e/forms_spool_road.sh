#!/bin/bash
# The "forms:" printer destination in a real run, colour: the worked example's
# meteorological form, its Emergency Director form and the plume display's copies each
# become one PDF in the folder, named by the form's own date and time, and the end of the
# run (after the plume display) leaves no PDF of its own. Beside the Emergency Director
# form lie its summary sheet, with the protective-action timing in plain words, and its
# table.
# Usage: E2E_DIST=build/dist bash tests/e2e/forms_spool_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

forms="$E2E_DIR/FORMS"
E2E_PRINTER="forms:$forms"

# Waits until the folder holds $1 PDFs of forms (summary sheets aside), each of them whole.
expect_pdfs() {
  local count
  for _ in $(seq 50); do
    count=$(find "$forms" -name '*.pdf' ! -name '*_summary.pdf' 2>/dev/null | wc -l)
    [ "$count" -ge "$1" ] && break
    sleep 0.2
  done
  for pdf in "$forms"/*.pdf; do e2e_settled_file "$pdf" 5; done
  if [ "$count" = "$1" ]; then e2e_pass; else
    e2e_fail "$count PDFs in FORMS, $1 expected: $(find "$forms" -type f -printf '%f ' 2>/dev/null)"; fi
}

# PDF $1 has $3 sheets (default 1), and its text holds $2.
expect_pdf() {
  local pdf=$forms/$1 sheets
  sheets=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  if [ "$sheets" = "${3:-1}" ] && pdftotext "$pdf" - 2>/dev/null | grep -q "$2"; then
    e2e_pass
  else
    e2e_fail "$1: ${sheets:-no} sheets, ${3:-1} expected, holding \"$2\"?"
  fi
}

e2e_start 3
e2e_start_up 2 Y 06/15/90 21:15
e2e_type " "
e2e_worked_meteorology
e2e_method_menu
expect_pdfs 1
expect_pdf 1990-06-15_2115_meteorological.pdf "METEOROLOGICAL"

e2e_type "1"
e2e_channel_a_source
e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
e2e_type " "
e2e_expect "Do you want to calculate off-centerline dose rates?"
expect_pdfs 2
expect_pdf 1990-06-15_2115_emergency-director.pdf "CALCULATION"

# The summary sheet beside it, drawn from the record entry once the next screen came.
sheet=$forms/1990-06-15_2115_emergency-director_summary.pdf
for _ in $(seq 50); do [ -f "$sheet" ] && break; sleep 0.2; done
e2e_settled_file "$sheet" 5
for words in "All projected doses below the guides for the 2-hour release" \
  "Release duration not known: 2 hours assumed." \
  "Source of the release: Stack monitor channel A: 1,000 counts/s" \
  "Affected sector: W"; do
  if pdftotext "$sheet" - 2>/dev/null | tr -s ' \n' ' ' | grep -qF "$words"; then e2e_pass; else
    e2e_fail "the summary sheet does not say: $words ($(ls "$forms" 2>/dev/null | tr '\n' ' '))"; fi
done
if [ -f "$forms/1990-06-15_2115_emergency-director.csv" ]; then e2e_pass; else
  e2e_fail "no table beside the Emergency Director form"; fi

e2e_to_plume_start_time
e2e_line "21:00"
e2e_expect "ELEVATED RELEASE PLUME LOCATION DISPLAY"
e2e_key F3
sleep 1
e2e_expect "***  Press The Space Bar Twice To Exit.  ***"
e2e_type " "
e2e_type " "
e2e_expect "to recalculate, \`S' to stop."
expect_pdfs 3
plume=$(find "$forms" -name '*_plume-location-elevated.pdf' -printf '%f\n' 2>/dev/null | head -n 1)
# The plume display's copies are longer than a sheet of US Letter.
expect_pdf "${plume:-no-plume-location.pdf}" "PLUME" 2

e2e_stop_with "S"
sleep 1
expect_pdfs 3
sheets=$(find "$forms" -name '*_summary.pdf' | wc -l)
if [ "$sheets" = 1 ]; then e2e_pass; else e2e_fail "$sheets summary sheets, 1 expected"; fi
# Nothing but where the outputs went.
e2e_expect_stderr_line "TX_START: printer output: PDFs in the folder $forms"
e2e_expect_stderr_line "TX_START: record: $E2E_DIR/state/torvex/record.jsonl (2 entries)"
others=$(grep -v -e '^TX_START: printer output: ' -e '^TX_START: record: ' \
  -e '^TX_START: key log: .*/state/torvex/[0-9T]*Z-[0-9]*-1\.\.2\.keys\.jsonl$' "$E2E_DIR/stderr")
if [ -n "$others" ]; then e2e_fail "the run said: $others"; else e2e_pass; fi
e2e_finish
