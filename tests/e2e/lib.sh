# Shared steps of the end-to-end roads: a private installation, TX_START in an 80 x 25
# tmux pane, keys sent as an operator types them, and the screen read back.
# Usage: source this file, then `e2e_start CODE`, keys, `e2e_expect` ... `e2e_stop`.
# Before e2e_start a road may set E2E_PRINTER (the printer destination, default the file
# printer.out of the road's folder), E2E_PRELUDE (shell lines run just before TX_START)
# and E2E_ROWS (the pane's rows, default 25).

set -u
E2E_DIST=${E2E_DIST:?set E2E_DIST to the built installation (build/dist)}
# The build's list of programs for the installation step, beside the installation.
E2E_PROGRAMS=${E2E_PROGRAMS:-$E2E_DIST/../programs.list}
E2E_FIXTURES=${E2E_FIXTURES:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)}
E2E_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools" && pwd)
E2E_DIR=$(mktemp -d)
E2E_FAILS=0
E2E_PASSES=0
# Each road has a tmux server of its own, its socket in the road's folder.
E2E_TMUX="tmux -S $E2E_DIR/tmux.socket"
E2E_PRINTER=${E2E_PRINTER:-}
E2E_PRELUDE=${E2E_PRELUDE:-}
E2E_ROWS=${E2E_ROWS:-25}

# A private copy of the installation with drive code $1. Code "2" moves the second disk's
# programs to the folder B beside the current drive.
e2e_install() {
  local code=$1
  cp -a "$E2E_DIST/TORVEX" "$E2E_DIR/TORVEX"
  sh "$E2E_TOOLS/install.sh" "$E2E_DIR/TORVEX/TX_START" "$E2E_DIR" "$code" "$E2E_PROGRAMS"
}

# The launcher: TX_START as the process whose id is in $E2E_DIR/pid, its standard error
# in $E2E_DIR/stderr. Its argument, when given, is the printer destination of this run.
e2e_write_launcher() {
  cat >"$E2E_DIR/run.sh" <<EOF
cd "$E2E_DIR" || exit 1
# The user's folders in the road's own, so that no settings of the machine's user count.
export XDG_STATE_HOME="$E2E_DIR/state" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_CONFIG_DIRS="$E2E_DIR/site"
$E2E_PRELUDE
echo \$\$ >"$E2E_DIR/pid"
TERM=${E2E_TERM:-xterm-256color} TORVEX_PRINTER="\${1:-${E2E_PRINTER:-file:$E2E_DIR/printer.out}}" exec "$E2E_DIR/TORVEX/TX_START" 2>"$E2E_DIR/stderr"
EOF
}

# Starts TX_START with drive code $1 in a detached pane of 80 x $E2E_ROWS. The exit status is
# written to $E2E_DIR/status when the system ends.
e2e_start() {
  local code=${1:-3}
  e2e_install "$code"
  e2e_write_launcher
  $E2E_TMUX new-session -d -s main -x 80 -y "$E2E_ROWS" \
    "sh $E2E_DIR/run.sh; echo \$? > $E2E_DIR/status; sleep 600"
}

# An interactive shell in the pane instead, from which a road starts the launcher itself
# (`sh $E2E_DIR/run.sh`), so that the shell shows what the terminal is like afterwards.
e2e_start_shell() {
  local code=${1:-3}
  e2e_install "$code"
  e2e_write_launcher
  $E2E_TMUX new-session -d -s main -x 80 -y "$E2E_ROWS" \
    "cd $E2E_DIR && env PS1='$ ' TERM=${E2E_TERM:-xterm-256color} bash --norc --noprofile -i"
}

e2e_stop() {
  $E2E_TMUX kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}

# A new session with a fresh folder, after the one before has been stopped.
e2e_next() {
  e2e_stop
  E2E_DIR=$(mktemp -d)
  E2E_TMUX="tmux -S $E2E_DIR/tmux.socket"
}

e2e_screen() { $E2E_TMUX capture-pane -p -t main; }

# Literal text, then keys by tmux name (Enter, Space, F1, C-c ...).
e2e_type() { $E2E_TMUX send-keys -t main -l -- "$1"; }
e2e_key() { $E2E_TMUX send-keys -t main "$@"; }
# A typed line: the text and Enter.
e2e_line() {
  e2e_type "$1"
  e2e_key Enter
}

e2e_pass() { E2E_PASSES=$((E2E_PASSES + 1)); }
e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILS=$((E2E_FAILS + 1))
  return 1
}

# Waits up to $2 seconds (default 20) until the screen shows text $1.
e2e_expect() {
  local text=$1 limit=${2:-20} waited=0
  while ! e2e_screen | grep -qF -- "$text"; do
    sleep 0.2
    waited=$((waited + 1))
    if [ $waited -ge $((limit * 5)) ]; then
      e2e_fail "screen never showed: $text"
      e2e_screen | sed 's/^/    | /' >&2
      return 1
    fi
  done
  e2e_pass
}

# Row $1, from column $2, reads text $3.
e2e_expect_at() {
  local row=$1 col=$2 text=$3
  local got
  got=$(e2e_screen | perl -CS -ne "if (\$. == $row) { chomp; print substr(sprintf('%-80s', \$_), $col - 1, ${#text}); exit }")
  if [ "$got" != "$text" ]; then
    e2e_fail "row $row col $col: expected '$text', got '$got'"
    return 1
  fi
  e2e_pass
}

# The whole screen equals the fixture $1 (25 rows, trailing blanks trimmed).
e2e_expect_screen() {
  local fixture=$1
  if ! diff <(e2e_screen) "$fixture" >"$E2E_DIR/screen.diff"; then
    e2e_fail "screen differs from $(basename "$fixture"):"
    sed 's/^/    | /' "$E2E_DIR/screen.diff" >&2
    return 1
  fi
  e2e_pass
}

# One row of a projection's result table, distance index $1 (0 to 4): the six values
# (whole-body rate, dose, hours, child-thyroid rate, dose, hours) with their blanks
# removed, e.g. "1.99E-02 3.98E-02 >99 7.97E+00 1.59E+01 >99".
e2e_expect_result_row() {
  local index=$1 expected=$2 got
  got=$(e2e_screen | perl -CS -ne "if (\$. == 8 + 2 * $index) { chomp; my \$r = sprintf('%-80s', \$_);
    print join(' ', map { (substr(\$r, \$_->[0] - 1, \$_->[1]) =~ s/ //gr) }
      [14, 9], [26, 9], [38, 6], [47, 9], [59, 9], [71, 6]); exit }")
  if [ "$got" != "$expected" ]; then
    e2e_fail "result row $index: expected '$expected', got '$got'"
    return 1
  fi
  e2e_pass
}

# The SGR parameters (ESC [ n;n m) of rows 1 to 24 as tmux shows them, one per line.
e2e_colour_parameters() {
  $E2E_TMUX capture-pane -p -e -t main -S 0 -E 23 | grep -o $'\e\[[0-9;]*m' |
    tr -d '\033[m' | tr ';' '\n' | sort -u
}

# The screen has foreground and background colours (colour mode), or none (monochrome).
e2e_expect_colour() {
  if e2e_colour_parameters | grep -qE '^(3[0-7]|9[0-7])$' &&
    e2e_colour_parameters | grep -qE '^(4[0-7]|10[0-7])$'; then
    e2e_pass
  else
    e2e_fail "$1: no colours on the screen"
  fi
}
e2e_expect_monochrome() {
  if e2e_colour_parameters | grep -qE '^(3[0-8]|4[0-8]|9[0-7]|10[0-7])$'; then
    e2e_fail "$1: a colour on a monochrome screen"
  else
    e2e_pass
  fi
}

# Waits until the system has ended and returns its exit status.
e2e_wait_exit() {
  local waited=0
  while [ ! -s "$E2E_DIR/status" ] && [ $waited -lt 100 ]; do
    sleep 0.2
    waited=$((waited + 1))
  done
  cat "$E2E_DIR/status" 2>/dev/null || echo none
}

# Waits up to $2 seconds until file $1 exists and stops growing, so that a form is whole.
e2e_settled_file() {
  local file=$1 limit=${2:-20} waited=0 size=-1
  while [ $waited -lt $((limit * 5)) ]; do
    if [ -f "$file" ] && [ "$(stat -c %s "$file")" = "$size" ]; then
      return 0
    fi
    [ -f "$file" ] && size=$(stat -c %s "$file")
    sleep 0.2
    waited=$((waited + 1))
  done
  return 1
}

# The printer bytes of a form in the notation of the hand-written fixtures: [cN] is ESC "r"
# and the byte N, [SO] character 14, [FF] character 12, a line break CR LF, text in code
# page 437; the last line holds the form feed.
e2e_decode_form() {
  perl -0777 -pe 's/\n\z//; s/\[SO\]/\x0e/g; s/\[FF\]/\x0c/g; s/\[c(\d)\]/"\x1br".chr($1)/ge; s/\n/\r\n/g' "$1" |
    iconv -f UTF-8 -t CP437
}

# The form printed into file $2 equals the bytes of fixture $1, except the minutes of its
# "Time:" line: the road sets the clock to 21:15 and a later form shows a later minute.
e2e_expect_form() {
  local expected=$1 printed=$2
  if ! e2e_settled_file "$printed"; then
    e2e_fail "no form was printed into $(basename "$printed")"
    return 1
  fi
  # shellcheck disable=SC2016 # a perl substitution, ${1} is its own
  local mask='s/(Time: {1,2}\x1br\x01)21:(1[5-9]|2[0-9])/${1}21:15/'
  if cmp <(perl -0777 -pe "$mask" "$expected") <(perl -0777 -pe "$mask" "$printed") >&2; then
    e2e_pass
  else
    e2e_fail "printed form differs from $(basename "$expected")"
    return 1
  fi
}

# The TX_START dialogue up to the meteorological introduction: monitor answer $1 ("1"
# monochrome, "2" colour), printer answer $2 ("Y" or "N"); with $3 and $4 the operator
# answers "N" at the date confirmation and types that date and time.
e2e_start_up() {
  e2e_to_monitor_question "${3:-}" "${4:-}" || return 1
  e2e_monitor_and_printer "$1" "$2"
}

# From the welcome screen to the monitor question; with $1 and $2 the operator answers "N"
# at the date confirmation and types that date and time.
e2e_to_monitor_question() {
  local date=${1:-} time=${2:-}
  e2e_expect "W E L C O M E" || return 1
  e2e_type " "
  e2e_expect "Is this the correct date & time?" || return 1
  if [ -n "$date" ]; then
    e2e_type "N"
    e2e_expect "Please enter mo/da/yr." || return 1
    e2e_line "$date"
    e2e_expect "What is the current time?" || return 1
    e2e_line "$time"
  else
    e2e_type "Y"
  fi
  e2e_expect "OPERATIONAL  NOTES" || return 1
  e2e_type "x"
  e2e_expect "What type of monitor are you using?" || return 1
}

# From the monitor question to the meteorological introduction: monitor answer $1,
# printer answer $2.
e2e_monitor_and_printer() {
  e2e_type "$1"
  e2e_expect "Is there a printer connected?" || return 1
  e2e_type "$2"
  e2e_expect "Press any key to continue." || return 1
  sleep 1.5 # the prompt blinks, then the keys typed ahead are thrown away
  e2e_type "x"
  e2e_expect "THIS NEXT SECTION IS FOR METEOROLOGICAL DATA INPUT." || return 1
}

# The field air sample of the roads, from its first question to the exposure time: 1000
# cpm at 25 % efficiency, 0 hours after shutdown, 0.5 mile, 2 hours.
e2e_air_sample() {
  e2e_expect "What was the air sample reading from the Field Monitoring Team?" || return 1
  e2e_line "1000"
  e2e_expect "What is the scaler efficiency?" || return 1
  e2e_line "25"
  e2e_expect "time after shutdown." || return 1
  e2e_line "1"
  e2e_expect "What is the Field Monitoring Team's distance from the plant?" || return 1
  e2e_line ".5"
  e2e_expect "What is the projected exposure time in hours?" || return 1
  e2e_line "2"
}

# The four wind readings from the wind direction at 100 m to the stability method menu.
e2e_wind() {
  e2e_expect "what direction is the wind coming from at the 100 M level?" || return 1
  e2e_line "$1"
  e2e_expect "what direction is the wind coming from at the 10 M level?" || return 1
  e2e_line "$2"
  e2e_expect "What is the wind speed in mph at the 100 M level?" || return 1
  e2e_line "$3"
  e2e_expect "What is the wind speed in mph at the 10 M level?" || return 1
  e2e_line "$4"
  e2e_expect "Stability Class method" || return 1
}

# The worked example's meteorology from the wind direction at 100 m to the summary's "Y":
# from 90 degrees at 10 mph aloft, from 45 at 5 mph at 10 m, class D at both levels.
e2e_worked_meteorology() { e2e_class_d_meteorology 90 45 10 5; }

# A meteorology of class D at both levels from the wind direction at 100 m to the
# summary's "Y", with the wind readings $1 to $4 of e2e_wind.
e2e_class_d_meteorology() {
  e2e_wind "$@" || return 1
  e2e_class_d || return 1
  e2e_type "Y"
}

# From the stability method menu to the summary: method 1, class D at both levels.
e2e_class_d() {
  e2e_type "1"
  e2e_expect "ELEVATED Stability Class." || return 1
  e2e_type "D"
  e2e_expect "Class the same as the ELEVATED?" || return 1
  e2e_type "Y"
  e2e_expect "IS THE DATA LISTED ABOVE CORRECT?" || return 1
}

# The meteorology of the temperature-difference form, from the wind direction at 100 m
# to the summary: from 90 degrees at 10 mph aloft, from 270 at 5 mph at 10 m, method 2
# with delta T -2.9 and -0.97.
e2e_method2_meteorology() {
  e2e_wind 90 270 10 5 || return 1
  e2e_type "2"
  e2e_expect "Enter delta T from 100 M - 10 M." || return 1
  e2e_line "-2.9"
  e2e_expect "Enter delta T from 50 M - 10 M." || return 1
  e2e_line "-0.97"
  e2e_expect "IS THE DATA LISTED ABOVE CORRECT?" || return 1
}

# TX_PROJ's first screens on a first pass: the method introduction, "N" at the
# design-basis question, the method menu.
e2e_method_menu() {
  e2e_expect "THIS SECTION ALLOWS YOU TO SELECT THE TYPE OF METHOD FOR" || return 1
  e2e_type " "
  e2e_expect "based on FSAR Design Basis Accidents?" || return 1
  e2e_type "N"
  e2e_expect "in which to determine the \`source strength'." || return 1
}

# The duration step: "N" (2 hours), or "Y" with hours $1 and minutes $2. The question
# stands in its frame, corners at rows 2 and 21, columns 2 and 78.
e2e_duration() {
  e2e_expect "Is the duration of the release known (in hours)?" || return 1
  e2e_expect_at 2 1 " ┌─" || return 1
  e2e_expect_at 2 77 "─┐" || return 1
  e2e_expect_at 21 2 "└─" || return 1
  e2e_expect_at 21 77 "─┘" || return 1
  if [ $# -eq 0 ]; then
    e2e_type "N"
  else
    e2e_type "Y"
    e2e_expect "MINUTES:" || return 1
    e2e_line "$1"
    e2e_line "$2"
  fi
}

# From the off-centerline question to the recalculate-or-stop question: "N" to
# off-centerline doses, "N" to the plume display. The question's text is $1, by default
# the part that every program's question has.
e2e_decline_extras() {
  local question=${1:-"' to recalculate, \`"}
  e2e_expect "Do you want to calculate off-centerline dose rates?" || return 1
  e2e_type "N"
  e2e_expect "Do you want to display plume location and travel?" || return 1
  e2e_type "N"
  e2e_expect "$question" || return 1
}

# From a result screen to the recalculation menu: a key, "N" to off-centerline doses, "N"
# to the plume display, "R".
e2e_to_recalculation() {
  e2e_expect "***  PRESS ANY KEY TO CONTINUE  ***" || return 1
  e2e_type " "
  e2e_decline_extras || return 1
  e2e_type "R"
  e2e_expect "CHOOSE A LOCATION IN WHICH TO BEGIN THE RECALCULATION." || return 1
}

# Key $1 at the recalculate-or-stop question stops the system: the stop page, and the
# system ends with status 0.
e2e_stop_with() {
  e2e_type "$1"
  e2e_expect "PLEASE PUT THIS PROGRAM SAFELY AWAY FOR THE NEXT USER." || return 1
  e2e_expect "THANK YOU!" || return 1
  local status
  status=$(e2e_wait_exit)
  if [ "$status" = 0 ]; then e2e_pass; else
    e2e_fail "the stop ended with status $status: $(cat "$E2E_DIR/stderr")"; fi
}

# The help round trip, from the help menu on the screen: topic $1, a two-page topic whose
# first page has the title $2, both pages turned, back at the menu, and the space bar
# returns to the program that called.
e2e_help_round_trip() {
  e2e_expect "* * *   H E L P   M E N U   * * *" || return 1
  e2e_type "$1"
  e2e_expect "$2" || return 1
  e2e_expect "PRESS THE SPACE BAR TO CONTINUE." || return 1
  e2e_type " "
  e2e_expect "PRESS THE SPACE BAR TO RETURN TO THE HELP MENU." || return 1
  e2e_type " "
  e2e_expect "Selection (1, 2, 3, 4, 5, 6, 7, or 8) ?" || return 1
  e2e_key Space
}

# Stack monitor channel A at 1000 counts/s, 100000 cfm, conversion factor 150, 0 hours
# after shutdown, duration not known (2 hours).
e2e_channel_a_source() {
  e2e_expect "the Stack Gas release information will be obtained from."
  e2e_type "1"
  e2e_expect "In counts/second, what is the Stack Gas Monitor value?"
  e2e_line "1000"
  e2e_expect "Is the total Stack flowrate known (in cfm)?"
  e2e_type "Y"
  e2e_expect "In cfm, what is the Stack flowrate?"
  e2e_line "100000"
  e2e_expect "Enter the latest flowmeter calibration conversion factor."
  e2e_line "150"
  e2e_expect "of time it has been since the reactor shut down."
  e2e_line "1"
  e2e_duration
}

# From the off-centerline question to the plume display's start time: "N" to
# off-centerline doses, "Y" to the plume display, a key at its introduction.
e2e_to_plume_start_time() {
  e2e_expect "Do you want to calculate off-centerline dose rates?" || return 1
  e2e_type "N"
  e2e_expect "Do you want to display plume location and travel?" || return 1
  e2e_type "Y"
  e2e_expect "THIS PROGRAM INDICATES PLUME LOCATION AND TRAVEL." || return 1
  e2e_type " "
  e2e_expect "At what time did the release start or is expected to start?" || return 1
}

# On the elevated plume display: keys $1 (tmux names) move the display time on by a step
# of 5 minutes or more, keys $2 make a hardcopy after which the title and prompt are back,
# and the space bar twice leaves for the recalculate-or-stop question.
e2e_plume_step_and_copy() {
  local step_keys=$1 copy_keys=$2 before after
  e2e_expect_plume_at_display_time
  before=$e2e_plume_minutes
  # shellcheck disable=SC2086 # one tmux key name a word
  e2e_key $step_keys
  sleep 1
  e2e_expect_plume_at_display_time
  after=$e2e_plume_minutes
  if [ "$after" -ge $((before + 5)) ]; then e2e_pass; else
    e2e_fail "$step_keys did not move the display time on ($before -> $after minutes)"; fi
  # shellcheck disable=SC2086
  e2e_key $copy_keys
  sleep 1
  e2e_expect "ELEVATED RELEASE PLUME LOCATION DISPLAY"
  e2e_expect "***  Press The Space Bar Twice To Exit.  ***"
  e2e_type " "
  e2e_type " "
  e2e_expect "Print \`R' to recalculate, \`S' to stop."
}

# The plume display's hardcopies in file $1: the first one, the one of the copy key and the
# last one, each a copy of the display.
e2e_expect_plume_copies() {
  local copies
  copies=$(grep -ac "Time Release Started:       21:00" "$1")
  if grep -qa "PLUME LOCATION" "$1" && [ "$copies" = 3 ]; then e2e_pass; else
    e2e_fail "plume hardcopies: $copies copies of the display, 3 expected"; fi
}

# Moves the printer file of a road with the default printer away, as $1 in the road's
# folder, once the form in it is whole, so that each form is compared on its own.
e2e_take_form() {
  e2e_settled_file "$E2E_DIR/printer.out" || e2e_fail "nothing printed for $1"
  mv "$E2E_DIR/printer.out" "$E2E_DIR/$1" 2>/dev/null
}

# Runs of TX_START from the interactive shell of e2e_start_shell.
e2e_shell_runs=0

# Starts TX_START from the shell, printer destination $1 (optional, as the shell reads it),
# the shell's terminal modes saved before and after, and "saved-42" written once they are.
e2e_run_from_shell() {
  e2e_key C-l
  e2e_line "stty -g > stty.before; sh run.sh $*; echo STATUS=\$?; stty -g > stty.after; echo saved-\$((6 * 7))"
  e2e_expect "W E L C O M E"
}

# The run from the shell ended with status $1 after what $2 says; the terminal is given
# back as the shell had it (modes, cursor, keypad, main screen), and the shell answers.
e2e_expect_given_back() {
  local status=$1 where=$2 flags
  e2e_shell_runs=$((e2e_shell_runs + 1))
  e2e_expect "STATUS=$status" || echo "    ($where)" >&2
  e2e_expect "saved-42" # the shell has written the modes it has now
  if cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"; then e2e_pass; else
    e2e_fail "$where: the terminal modes differ after the run:" \
      "$(cat "$E2E_DIR/stty.before") before, $(cat "$E2E_DIR/stty.after") after"; fi
  flags=$($E2E_TMUX display -p -t main '#{alternate_on} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag}')
  if [ "$flags" = "0 1 0 0" ]; then e2e_pass; else
    e2e_fail "$where: alternate screen, cursor, keypad flags '$flags' instead of '0 1 0 0'"; fi
  e2e_line "echo answer-\$((40 + $e2e_shell_runs))"
  e2e_expect "answer-$((40 + e2e_shell_runs))"
}

# Standard error of the run holds the line $1.
e2e_expect_stderr_line() {
  if grep -qxF -- "$1" "$E2E_DIR/stderr"; then e2e_pass; else
    e2e_fail "standard error lacks '$1': '$(cat "$E2E_DIR/stderr")'"; fi
}

# Sends signal $1 (a name: TERM, HUP ...) to TX_START.
e2e_signal() { kill "-$1" "$(cat "$E2E_DIR/pid")"; }

# Row 6 of the elevated plume display holds one dot per eighth of a mile travelled since
# the release started at 21:00, at 10 mph: (display time - 21:00) x 10 x 8 dots. A time
# step may be on its way to the terminal, so a screen that does not agree is read again.
# Leaves the minutes since 21:00 in e2e_plume_minutes.
e2e_plume_minutes=0
e2e_expect_plume_at_display_time() {
  local screen shown minutes dots expected
  for _ in 1 2 3 4 5; do
    screen=$(e2e_screen)
    shown=$(echo "$screen" | sed -n 17p | grep -o 'Display Time: *[0-9 ]*:[0-9 ]*' | tr -d ' ' | cut -d: -f2-)
    minutes=$((10#${shown%%:*} * 60 + 10#${shown##*:} - 21 * 60))
    dots=$(echo "$screen" | sed -n 6p | grep -o '∙' | wc -l)
    expected=$(((minutes * 80 * 2 + 60) / 120))
    e2e_plume_minutes=$minutes
    if [ "$dots" -eq "$expected" ] && [ "$minutes" -le 120 ]; then
      e2e_pass
      return 0
    fi
    sleep 0.3
  done
  e2e_fail "plume of $dots dots at display time $shown, expected $expected"
}

# The worked example's projection from the title page to the Emergency Director form,
# then the stop: the meteorological form and the director form printed. Around the
# meteorology, whose summary prints the first form, `before_meteorology` and
# `after_meteorology` run (a fault to inject and take back, or nothing).
# The monitor answer: "1" monochrome, "2" colour.
before_meteorology=true
after_meteorology=true
monitor=1
e2e_worked_projection() {
  e2e_start_up $monitor Y 06/15/90 21:15 || return 1
  e2e_type " "
  $before_meteorology
  e2e_worked_meteorology
  $after_meteorology
  e2e_method_menu
  e2e_type "1"
  e2e_channel_a_source
  e2e_expect "OFFSITE DOSE PROJECTION FOR ELEVATED RELEASE"
  e2e_expect_result_row 1 "1.99E-02 3.98E-02 >99 7.97E+00 1.59E+01 >99"
  if [ "$monitor" = 2 ]; then e2e_expect_colour "result screen"; else
    e2e_expect_monochrome "result screen"; fi
  e2e_type " "
  e2e_decline_extras "Press \`R' to recalculate, \`S' to stop."
  e2e_stop_with "S"
}

# The summary line and the status of the road.
e2e_finish() {
  echo "$E2E_PASSES passed, $E2E_FAILS failed"
  [ "$E2E_FAILS" -eq 0 ]
}
