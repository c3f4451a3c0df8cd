#!/bin/bash
# The files of a run as an operator meets them in a real terminal:
# - a record or a settings file that is a named pipe, and a state folder others can write
#   in, stop TX_START at once with a message naming the file, status 2, never a wait;
# - a relative record path lies in the state folder; a state folder and a printer file
#   whose names are not UTF-8 work: the whole worked projection, its record entry naming
#   the printer file with the other bytes escaped, its key log replayed to the same
#   printer bytes, and the end of the run saying where each output went;
# - the form viewer under a file-size limit says so and leaves no torn PDF.
# Usage: E2E_DIST=build/dist bash tests/e2e/run_files_road.sh
. "$(dirname "$0")/lib.sh"
trap e2e_stop EXIT

# TX_START in a fresh folder, set up there by the function $1 (which may set E2E_PRELUDE),
# ends by itself with status 2 and the one line $2 on standard error ($2 may name
# $E2E_DIR, said as @DIR@).
expect_refused() {
  e2e_next
  $1
  e2e_start 3
  local status expected=${2//@DIR@/$E2E_DIR}
  status=$(e2e_wait_exit)
  if [ "$status" = 2 ] && [ "$(cat "$E2E_DIR/stderr")" = "$expected" ]; then e2e_pass; else
    e2e_fail "$1: status $status, said: $(cat "$E2E_DIR/stderr")"; fi
  E2E_PRELUDE=
}

record_pipe() {
  mkfifo "$E2E_DIR/pipe"
  E2E_PRELUDE="export TORVEX_RECORD=$E2E_DIR/pipe"
}
settings_pipe() {
  mkdir -p "$E2E_DIR/config/torvex"
  mkfifo "$E2E_DIR/config/torvex/torvex.conf"
}
open_state_folder() {
  mkdir -p "$E2E_DIR/state/torvex"
  chmod 777 "$E2E_DIR/state/torvex"
}
expect_refused record_pipe \
  "TX_START: @DIR@/pipe is a named pipe, not a regular file: it is left as it is"
expect_refused settings_pipe \
  "TX_START: @DIR@/config/torvex/torvex.conf: cannot be read: it is a named pipe, not a regular file"
expect_refused open_state_folder \
  "TX_START: the state folder @DIR@/state/torvex is owned by $(id -un) with mode 0777: it must be the user's alone (owned by $(id -un), not writable by group or others)"

# A state folder and a printer file whose names are not UTF-8 (Latin-1), a relative record.
e2e_next
state=$E2E_DIR/Zust$'\xe4'nde
printer_file=Dr$'\xfc'cke.prn
E2E_PRELUDE="export XDG_STATE_HOME='$state' TORVEX_RECORD=records/run.jsonl"
E2E_PRINTER="file:$printer_file"
e2e_start 3
e2e_worked_projection
folder=$state/torvex
e2e_expect_stderr_line "TX_START: printer output: the file $folder/$printer_file"
e2e_expect_stderr_line "TX_START: record: $folder/records/run.jsonl (1 entry)"
keylog=$(ls "$folder"/records/*-1..1.keys.jsonl 2>/dev/null | head -n 1)
e2e_expect_stderr_line "TX_START: key log: $keylog"
# The entry names the printer file with the byte that is not UTF-8 escaped.
if python3 -c '
import json, sys
entry = json.loads(open(sys.argv[1], encoding="utf-8").readline())
sys.exit(entry["printer"]["destination"] != "file:Dr\\xFCcke.prn")' "$folder/records/run.jsonl"; then
  e2e_pass
else e2e_fail "record entry: $(head -c 400 "$folder/records/run.jsonl")"; fi
# The key log replays to the very printer bytes of the run.
if "$E2E_DIST/TORVEX/txreplay" "$keylog" --printer - 2>"$E2E_DIR/replay.err" |
  cmp -s - "$folder/$printer_file"; then
  e2e_pass
else e2e_fail "replay: $(cat "$E2E_DIR/replay.err")"; fi

# The form viewer under a file-size limit smaller than a form's PDF: it says so, status 1,
# and leaves neither a torn PDF nor a temporary.
spool=$E2E_DIR/limited
out=$( (ulimit -f 1 && printf 'SOMETHING ELSE\r\n\f' |
  "$E2E_DIST/TORVEX/txforms" --spool "$spool" --clock "07-01-2024 08:05:00") 2>&1)
status=$?
if [ $status = 1 ] && [[ $out == "txforms: $spool/2024-07-01_0805_form.pdf cannot be written: File too large" ]] &&
  [ -z "$(ls -A "$spool")" ]; then
  e2e_pass
else e2e_fail "txforms under the size limit: status $status, $out, left: $(ls -A "$spool")"; fi

e2e_finish
