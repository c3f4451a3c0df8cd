#!/bin/bash
# A team's shared folder, set up as the README says (a group of its own, the folder owned
# by it with the setgid and sticky bits, umask 002), used by two users of the installed
# system in tmux:
# - the other user plants links to the operator's own file under every name of the
#   operator's next run they can guess (the forms, their tables and summary sheet, the
#   summary sheet's old temporary, the record), and a file of their own in the way;
# - a record that is a link is refused at start with a message, status 2, no screen;
# - the operator's run then writes its record, key log and forms into the shared folder,
#   each new file with the group's read and write, and says at the end which planted names
#   it did not write through;
# - the operator's own file, the other user's files and everything outside the shared
#   folder are as they were; the other user reads the operator's record.
# Runs as root (it makes the users). Usage: E2E_BUILD=build bash tests/install/shared_folder_road.sh
E2E_DIST=${E2E_DIST:-unused}
ROAD_NAME="shared folder road"
. "$(dirname "$0")/users.sh"

TEAM="tvxteam$$"
groupadd "$TEAM"
trap 'cleanup; groupdel "$TEAM" 2>/dev/null || true' EXIT

prefix=$WORK/prefix
(umask 077 && cmake --install "$BUILD" --prefix "$prefix" >/dev/null)
exe=$prefix/bin/TX_START

make_user operator
operator=$made_user
make_user other
other=$made_user
usermod -aG "$TEAM" "$operator"
usermod -aG "$TEAM" "$other"

# The team's folder: the group's own, setgid so that new files belong to the group,
# sticky so that no one removes or replaces another's files.
shared=$WORK/shared
mkdir "$shared"
chgrp "$TEAM" "$shared"
chmod 3770 "$shared"

# The operator's own file, which a planted link points at.
operator_home=$(home_of "$operator")
precious=$operator_home/precious.txt
as_user "$operator" sh -c "printf 'the operator alone writes this\n' > '$precious'; chmod 600 '$precious'"
precious_sum=$(sha256sum <"$precious")

# The operator's settings: the record and the forms in the shared folder.
as_user "$operator" mkdir -p "$operator_home/.config/torvex"
as_user "$operator" sh -c "printf 'record = $shared/record.jsonl\nprinter = forms:$shared\n' \
  >'$operator_home/.config/torvex/torvex.conf'"

# A planted record link is refused before the screen starts.
as_user "$other" ln -s "$precious" "$shared/record.jsonl"
start_umask=002
start_as "$operator" "$exe"
status=$(e2e_wait_exit)
said=$(cat "$E2E_DIR/stderr")
if [ "$status" = 2 ] && [ "$said" = "TX_START: $shared/record.jsonl is a link, not a regular file: it is left as it is" ]; then
  e2e_pass
else e2e_fail "a planted record link: status $status, $said"; fi
as_user "$other" rm "$shared/record.jsonl"

# The names of the operator's run that can be guessed from the worked example's clock.
form=1990-06-15_2115_emergency-director
as_user "$other" ln -s "$precious" "$shared/1990-06-15_2115_meteorological.pdf"
as_user "$other" sh -c "printf 'the other user wrote this\n' > '$shared/$form.pdf'"
for name in "$form-2.csv" "$form-2.json" "${form}-2_summary.pdf" "${form}-2_summary.pdf.part"; do
  as_user "$other" ln -s "$precious" "$shared/$name"
done
others_sum=$(cat "$shared/$form.pdf" | sha256sum)
marker=$WORK/marker
touch "$marker"
sleep 1

start_as "$operator" "$exe"
e2e_worked_projection

# The record, the key log and the forms in the shared folder, each the group's to read and
# write, owned by the operator.
expect_mode() {
  local got
  got=$(stat -c '%U:%G %a' "$1" 2>/dev/null)
  if [ "$got" = "$operator:$TEAM 664" ]; then e2e_pass; else e2e_fail "$1: $got"; fi
}
e2e_settled_file "$shared/$form-2.pdf"
for file in "$shared/record.jsonl" "$shared/1990-06-15_2115_meteorological-2.pdf" \
  "$shared/$form-2.pdf" "$shared"/*-1..1.keys.jsonl; do
  expect_mode "$file"
done
if [ "$(grep -c '"id"' "$shared/record.jsonl")" = 1 ]; then e2e_pass; else
  e2e_fail "record: $(cat "$shared/record.jsonl")"; fi

# Every planted link is left a link, nothing was written through one, the other user's
# file is theirs as it was.
for name in 1990-06-15_2115_meteorological.pdf "$form-2.csv" "$form-2.json" \
  "${form}-2_summary.pdf" "${form}-2_summary.pdf.part"; do
  if [ -L "$shared/$name" ]; then e2e_pass; else e2e_fail "$name is no longer a link"; fi
done
if [ "$(sha256sum <"$precious")" = "$precious_sum" ]; then e2e_pass; else
  e2e_fail "the operator's own file was written through a planted link"; fi
if [ "$(sha256sum <"$shared/$form.pdf")" = "$others_sum" ] &&
  [ "$(stat -c %U "$shared/$form.pdf")" = "$other" ]; then e2e_pass; else
  e2e_fail "the other user's file was replaced"; fi

# What the run said: the tables and the summary sheet it did not write, then where the
# outputs went.
e2e_expect_stderr_line "TX_START: spool tables: 2 of 2 not written ($shared/$form-2.csv is taken by a file that is not the user's own)"
e2e_expect_stderr_line "TX_START: summary sheets: 1 of 1 not drawn ($shared/${form}-2_summary.pdf is taken by a file that is not the user's own)"
e2e_expect_stderr_line "TX_START: printer output: PDFs in the folder $shared"
e2e_expect_stderr_line "TX_START: record: $shared/record.jsonl (1 entry)"
if grep -q "^TX_START: key log: $shared/[0-9T]*Z-[0-9]*-1\.\.1\.keys\.jsonl$" "$E2E_DIR/stderr"; then
  e2e_pass
else e2e_fail "no key log line: $(cat "$E2E_DIR/stderr")"; fi

# Nothing outside the shared folder changed but the operator's own state folder, made
# empty and theirs alone (and the font cache of the form viewer in the operator's home).
changed=$(find "$WORK" "$operator_home" "$(home_of "$other")" -newer "$marker" \
  ! -path "$shared" ! -path "$shared/*" ! -path "$operator_home" ! -path "$operator_home/.local" \
  ! -path "$operator_home/.local/state" ! -path "$operator_home/.local/state/torvex" \
  ! -path "$operator_home/.cache" ! -path "$operator_home/.cache/*" | head -5)
if [ -z "$changed" ]; then e2e_pass; else e2e_fail "changed outside the shared folder: $changed"; fi
if [ "$(stat -c %a "$operator_home/.local/state/torvex")" = 700 ]; then e2e_pass; else
  e2e_fail "state folder mode $(stat -c %a "$operator_home/.local/state/torvex")"; fi

# The team sees every projection: the other user reads the operator's record.
if as_user "$other" grep -q '"id"' "$shared/record.jsonl"; then e2e_pass; else
  e2e_fail "the other user cannot read the record"; fi

e2e_finish
