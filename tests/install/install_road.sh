#!/bin/bash
# The installed system as a plant's users have it: `cmake --install` into a prefix no user
# can write, then the Debian package unpacked, each run by users of their own in tmux:
# - --help, --version and a bad argument or setting answer without a terminal;
# - the worked example's projection with the printer on: the forms land in the user's own
#   state folder, a second user's forms stay apart, nothing is written under the prefix;
# - the state folder unwritable in the middle of a run: the printer screens, and the form
#   once it can be written again;
# - a user's settings: each form saved as a PDF by the installed viewer, the drill text on
#   every page;
# - the installed txreplay, run by the user, gives the forms of their run again from its
#   key log, and --verify finds the replay agrees with the run's record;
# - the installed txcase, run by the user on a case file of their own, gives the worked
#   example's numbers, and the installed example cases as they stand;
# - the end of a run says where the printer output, the record and the key log went;
# - the package built by the README's commands from a tree that built only TX_START, its
#   fields and conffile, lintian --pedantic on it, and every manual page rendered;
# - the package built again from the same source in another folder, with another umask:
#   the same bytes.
# Runs as root (it makes the users). Usage: E2E_BUILD=build bash tests/install/install_road.sh
E2E_DIST=${E2E_DIST:-unused}
ROAD_NAME="install road"
. "$(dirname "$0")/users.sh"

# The printer file $1 of one worked projection holds the meteorological form (the same as
# the first user's, kept in $WORK/meteorological.prn), then the director form, each once.
expect_worked_forms() {
  local printed=$1
  if ! e2e_settled_file "$printed"; then
    e2e_fail "nothing printed into $printed"
    return 1
  fi
  local forms=$WORK/forms.$$
  mkdir -p "$forms"
  # The file holds two forms, each ended by its form feed.
  perl -0777 -ne 'my @f = split /(?<=\x0c)/; open my $a, ">", "'"$forms"'/1"; print $a $f[0];
    open my $b, ">", "'"$forms"'/2"; print $b join("", @f[1..$#f]);' "$printed"
  if grep -qa "METEOROLOGICAL" "$forms/1"; then e2e_pass; else e2e_fail "no meteorological form first"; fi
  if [ -f "$WORK/meteorological.prn" ]; then
    e2e_expect_form "$WORK/meteorological.prn" "$forms/1"
  else
    cp "$forms/1" "$WORK/meteorological.prn"
  fi
  e2e_decode_form "$E2E_FIXTURES/proj/director_form_elevated.txt" >"$forms/director.expected"
  e2e_expect_form "$forms/director.expected" "$forms/2"
  rm -rf "$forms"
}

# One installation under prefix $1 (its TX_START at $2), walked by two users.
walk_installation() {
  local prefix=$1 exe=$2 what=$3
  echo "--- $what"
  local marker=$WORK/marker
  touch "$marker"
  sleep 1

  # No terminal needed for these; a bad argument gives the usage and status 2.
  make_user a
  local first=$made_user
  local out
  out=$(as_user "$first" "$exe" --version </dev/null)
  if [[ $out =~ ^Personal\ TORVEX\ [0-9]+\.[0-9]+\.[0-9]+\ \(commit\ [0-9a-z-]+\ of\ [0-9]{4}-[0-9]{2}-[0-9]{2}\)$ ]]; then
    e2e_pass
  else e2e_fail "--version said: $out"; fi
  local command
  for command in txforms txreplay txcase txdrill; do
    out=$(as_user "$first" "$(dirname "$exe")/$command" --version </dev/null)
    if [[ $out =~ ^Personal\ TORVEX\ [0-9] ]]; then e2e_pass; else e2e_fail "$command --version: $out"; fi
  done
  out=$(as_user "$first" "$exe" --help </dev/null)
  if [[ $out == "usage: TX_START [--help | --version]"* ]]; then e2e_pass; else e2e_fail "--help: $out"; fi
  out=$(as_user "$first" "$exe" --bogus </dev/null 2>&1)
  local status=$?
  if [ $status = 2 ] && [[ $out == *"unexpected argument --bogus"*"usage: TX_START"* ]]; then
    e2e_pass
  else e2e_fail "--bogus: status $status, $out"; fi

  # A misspelled key in the user's file stops the run before the screen, naming the line.
  local home
  home=$(home_of "$first")
  as_user "$first" mkdir -p "$home/.config/torvex"
  as_user "$first" sh -c "printf 'paper = a4\nsond = bell\n' > $home/.config/torvex/torvex.conf"
  out=$(as_user "$first" "$exe" </dev/null 2>&1)
  status=$?
  if [ $status = 2 ] && [ "$out" = "TX_START: $home/.config/torvex/torvex.conf:2: unknown key \"sond\"" ]; then
    e2e_pass
  else e2e_fail "bad setting: status $status, $out"; fi
  as_user "$first" rm "$home/.config/torvex/torvex.conf"

  # The first user's projection: the forms in their own state folder.
  start_as "$first" "$exe"
  e2e_worked_projection
  expect_worked_forms "$home/.local/state/torvex/PRINTER.PRN"
  if [ "$(stat -c %U:%a "$home/.local/state/torvex")" = "$first:700" ]; then e2e_pass; else
    e2e_fail "state folder: $(stat -c %U:%a "$home/.local/state/torvex")"; fi
  local first_forms
  first_forms=$(sha256sum <"$home/.local/state/torvex/PRINTER.PRN")
  # Where every output went, read from the run's last lines on standard error.
  local state=$home/.local/state/torvex
  local ran_log=("$state"/*.keys.jsonl)
  e2e_settled_file "$E2E_DIR/status" >/dev/null
  local said expected
  said=$(tail -n 3 "$E2E_DIR/stderr")
  expected="TX_START: printer output: the file $state/PRINTER.PRN
TX_START: record: $state/record.jsonl (1 entry)
TX_START: key log: ${ran_log[0]}"
  if [ "$said" = "$expected" ]; then e2e_pass; else
    e2e_fail "end-of-run lines: $said (expected $expected)"; fi
  # The run's key log beside its record, run again by the user: the same printer bytes.
  local keylogs=("$home"/.local/state/torvex/*.keys.jsonl)
  out=$(as_user "$first" "$(dirname "$exe")/txreplay" "${keylogs[0]}" --printer - </dev/null 2>&1 | sha256sum)
  if [ "${#keylogs[@]}" = 1 ] && [ "$out" = "$first_forms" ]; then e2e_pass; else
    e2e_fail "txreplay of ${keylogs[*]}: not the forms of the run"; fi
  # ... and checked against the run's own record: every entry and shown string agrees.
  out=$(as_user "$first" "$(dirname "$exe")/txreplay" "${keylogs[0]}" \
    --verify "$home/.local/state/torvex/record.jsonl" </dev/null 2>&1)
  status=$?
  if [ $status = 0 ] && [[ $out == *"--verify: the replay agrees with the run: "* ]]; then
    e2e_pass
  else e2e_fail "txreplay --verify: status $status, $out"; fi
  # The worked example as a case file in the user's home, run by the installed txcase.
  as_user "$first" sh -c "cat > '$home/worked-example.toml'" \
    <"$(dirname "$0")/../../verify/cases/worked-example.toml"
  out=$(as_user "$first" "$(dirname "$exe")/txcase" "$home/worked-example.toml" --json - \
    </dev/null 2>/dev/null)
  if [[ $out == '{"case":"worked-example","shown":{'*'"proj.1.wb_rate.1mi":" 1.99E-02"'* ]]; then
    e2e_pass
  else e2e_fail "txcase of the worked example: $out"; fi
  # The installed user's guide, the settings and case format pages, and the example cases,
  # each of which the new user runs with the installed txcase as it stands.
  local docs
  docs=$(dirname "$exe")/../share
  for page in man7/torvex.7.gz man5/torvex.conf.5.gz man5/txcase.5.gz; do
    if [ -s "$docs/man/$page" ]; then e2e_pass; else e2e_fail "not installed: $page"; fi
  done
  local example
  for example in stack-monitor design-basis field-air-sample; do
    out=$(as_user "$first" sh -c "cd '$home' && '$(dirname "$exe")/txcase' \
      '$docs/doc/torvex/examples/$example.toml' --printer '$example.prn'" </dev/null 2>&1)
    if [[ $out == "ok   $example: ran"* ]]; then e2e_pass; else
      e2e_fail "example $example: $out"; fi
  done
  if as_user "$first" "$(dirname "$exe")/txforms" "$home/stack-monitor.prn" </dev/null |
    grep -q "M E T E O R O L O G I C A L"; then e2e_pass; else e2e_fail "the stack monitor example's forms"; fi
  if [ -s "$docs/doc/torvex/examples/record.schema.json" ] &&
    [ ! -e "$docs/doc/torvex/README.md" ]; then e2e_pass; else
    e2e_fail "the record's schema, or the developers' README, in the documentation"; fi
  # The installed example drill: its data sheets and answer key in the user's home.
  local scenario
  scenario=$(dirname "$exe")/../share/doc/torvex/examples/two-hour-drill.toml
  out=$(as_user "$first" sh -c "cd '$home' && '$(dirname "$exe")/txdrill' key '$scenario'" \
    </dev/null 2>&1)
  if [ -s "$home/two-hour-drill-key.csv" ] && [[ $out == *"two-hour-drill-key.json"* ]]; then
    e2e_pass
  else e2e_fail "txdrill of the example scenario: $out"; fi

  # A second user, in colour: their state folder made unwritable before the first form,
  # the printer screens, then writable again and a key: the forms whole in their own file.
  monitor=2
  make_user b
  local second=$made_user second_home
  second_home=$(home_of "$second")
  lock_state() { chmod 500 "$second_home/.local/state/torvex"; }
  unlock_after_fault() {
    e2e_expect "C H E C K  P R I N T E R"
    e2e_type " "
    sleep 0.5
    e2e_expect_at 20 24 "C H E C K  P R I N T E R"
    chmod 700 "$second_home/.local/state/torvex"
    e2e_type " "
  }
  before_meteorology=lock_state after_meteorology=unlock_after_fault
  start_as "$second" "$exe"
  e2e_worked_projection
  before_meteorology=true after_meteorology=true
  expect_worked_forms "$second_home/.local/state/torvex/PRINTER.PRN"
  if [ "$(sha256sum <"$home/.local/state/torvex/PRINTER.PRN")" = "$first_forms" ]; then e2e_pass; else
    e2e_fail "the first user's forms changed in the second user's run"; fi

  # The second user's settings: each form a PDF of the installed viewer, in a folder of
  # their state folder, the drill text on every page.
  as_user "$second" mkdir -p "$second_home/.config/torvex"
  as_user "$second" sh -c "printf '# drill day\nprinter = forms:FORMS\ndrill_text = EXERCISE \342\200\224 THIS IS A DRILL\n' >$second_home/.config/torvex/torvex.conf"
  start_as "$second" "$exe"
  e2e_worked_projection
  # The two forms, and the summary sheet beside the Emergency Director form.
  local pdfs=("$second_home"/.local/state/torvex/FORMS/*.pdf)
  local sheet=$second_home/.local/state/torvex/FORMS/1990-06-15_2115_emergency-director_summary.pdf
  if [ "${#pdfs[@]}" = 3 ] && [ -f "$sheet" ]; then e2e_pass; else
    e2e_fail "forms saved: ${pdfs[*]}"; fi
  local pdf pages page
  for pdf in "${pdfs[@]}"; do
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    for page in $(seq 1 "${pages:-0}"); do
      if [ "$(pdftotext -f "$page" -l "$page" "$pdf" - | grep -c "EXERCISE — THIS IS A DRILL")" = 2 ]; then
        e2e_pass
      else e2e_fail "$(basename "$pdf") page $page: no drill text top and bottom"; fi
    done
  done

  monitor=1

  # Nothing was written under the installation.
  local written
  written=$(find "$prefix" -newer "$marker" | head -5)
  if [ -z "$written" ]; then e2e_pass; else e2e_fail "written under the prefix: $written"; fi
  for u in "${USERS[@]}"; do userdel -r "$u" 2>/dev/null; done
  USERS=()
}

# cmake --install into a prefix that only root may write, by an administrator whose umask
# keeps everything to themselves: the installation is readable all the same.
prefix=$WORK/prefix
(umask 077 && cmake --install "$BUILD" --prefix "$prefix" >/dev/null)
walk_installation "$prefix" "$prefix/bin/TX_START" "cmake --install"

# The manual pages render without a warning, each dated.
for page in man1/TX_START.1 man1/txforms.1 man1/txreplay.1 man1/txcase.1 man1/txdrill.1 \
  man5/txcase.5 man5/torvex.conf.5 man7/torvex.7; do
  out=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/$page.gz" 2>"$WORK/man.err")
  if [[ $out == *"SEE ALSO"* ]] && [ ! -s "$WORK/man.err" ] &&
    zcat "$prefix/share/man/$page.gz" | head -1 | grep -q '"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]"'; then
    e2e_pass
  else e2e_fail "man -l $page: $(cat "$WORK/man.err")"; fi
done

# The Debian package as the README builds it: a fresh tree (the tracked files, no git) that
# ran only the README's run command, which builds TX_START alone, then the README's cpack
# command, which builds the rest. The trees lie in the build folder, so that a compiler
# cache keyed by paths relative to the tree finds what the build compiled.
source=$(cd "$(dirname "$0")/../.." && pwd)
run_command=$(grep -m1 '^    sh tools/setup.sh && cmake .*--target TX_START' "$source/README.md" |
  sed -e 's/^    //' -e 's| && build/dist/TORVEX/TX_START$||')
package_command=$(grep -m1 '^    cd build && cpack -G DEB$' "$source/README.md" | sed 's/^    //')
# The trees build through the compiler cache of the tested build, if it has one and the
# environment names none.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  CMAKE_CXX_COMPILER_LAUNCHER=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
  [ -n "$CMAKE_CXX_COMPILER_LAUNCHER" ] && export CMAKE_CXX_COMPILER_LAUNCHER
fi
# The package of a fresh tree $1, as the README builds it, by a packager with umask $2.
package_tree() {
  local tree=$1 mask=$2
  rm -rf "$tree"
  mkdir -p "$tree"
  (cd "$source" && git ls-files -z | xargs -0 tar -cf - | tar -xf - -C "$tree")
  [ -n "$run_command" ] && [ -n "$package_command" ] &&
    (cd "$tree" && umask "$mask" && sh -c "$run_command" >"$WORK/run.log" 2>&1) &&
    [ ! -e "$tree/build/app/txcase" ] &&
    (cd "$tree" && umask "$mask" && sh -c "$package_command" >"$WORK/cpack.log" 2>&1)
}
tree=$BUILD/install-road-tree
if package_tree "$tree" 022; then
  e2e_pass
else e2e_fail "the README's commands ($run_command; $package_command): $(tail -n 5 "$WORK/run.log" "$WORK/cpack.log" 2>/dev/null)"; fi
deb=$(ls "$tree"/build/torvex_*.deb)
if dpkg-deb -f "$deb" Depends | grep -q "libncursesw6.*" &&
  dpkg-deb -f "$deb" Depends | grep -q "libcairo2" &&
  dpkg-deb -f "$deb" Depends | grep -q "fonts-dejavu-core" &&
  dpkg-deb -f "$deb" Recommends | grep -q "libasound2" &&
  dpkg-deb -f "$deb" Suggests | grep -qx "cups-client" &&
  [ -n "$(dpkg-deb -f "$deb" Homepage)" ] &&
  [ "$(dpkg-deb -I "$deb" conffiles)" = /etc/torvex/torvex.conf ]; then
  e2e_pass
else e2e_fail "package fields: $(dpkg-deb -f "$deb" Depends Recommends Suggests Homepage)"; fi
# The site's settings file: every key there, commented out.
settings=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./etc/torvex/torvex.conf)
for key in printer printer_wait paper colour sound drill_text plant_name record; do
  if grep -q "^#$key = " <<<"$settings"; then e2e_pass; else e2e_fail "torvex.conf: no #$key"; fi
done
if ! grep -qv '^#\|^$' <<<"$settings"; then e2e_pass; else e2e_fail "torvex.conf sets a key"; fi
# lintian --pedantic says nothing but the notes overridden with their reasons.
lintian --pedantic -I -E "$deb" >"$WORK/lintian.out" 2>&1
if ! grep -q '^[EWIPXC]: ' "$WORK/lintian.out"; then e2e_pass; else
  e2e_fail "lintian: $(cat "$WORK/lintian.out")"; fi
unpacked=$WORK/unpacked
dpkg-deb -x "$deb" "$unpacked"
walk_installation "$unpacked" "$unpacked/usr/bin/TX_START" "the Debian package"

# The same source packaged again, later, in another folder and by a packager whose umask
# keeps everything to themselves: the same package byte for byte (its dates are the
# changelog's, no folder of the build is written into the program files, every file and
# member takes Debian's mode).
again=$BUILD/install-road-again/torvex-source
if package_tree "$again" 077; then e2e_pass; else
  e2e_fail "the second package: $(tail -n 5 "$WORK/run.log" "$WORK/cpack.log" 2>/dev/null)"; fi
again_deb=$(ls "$again"/build/torvex_*.deb)
echo "--- the two packages: $(sha256sum "$deb" "$again_deb" | tr '\n' ' ')"
if [ "$(sha256sum <"$deb")" = "$(sha256sum <"$again_deb")" ]; then e2e_pass; else
  e2e_fail "two packages of one source differ: $deb and $again_deb"; fi
rm -rf "$tree" "$BUILD/install-road-again"

e2e_finish
