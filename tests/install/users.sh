# Shared steps of the roads run by users of their own (root only): the users made and
# removed again, commands and TX_START run as them.
# Usage: set ROAD_NAME and E2E_BUILD, then source this file.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
BUILD=$(cd "${E2E_BUILD:?set E2E_BUILD to the build folder}" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  if [ -n "${E2E_REQUIRE_ROOT:-}" ]; then
    echo "FAIL: $ROAD_NAME: needs root to make its users" >&2
    exit 1
  fi
  echo "$ROAD_NAME: needs root to make its users; skipped"
  exit 77
fi

USERS=()
cleanup() {
  e2e_stop
  for u in "${USERS[@]}"; do userdel -r "$u" 2>/dev/null || true; done
  rm -rf "$WORK"
}
WORK=$(mktemp -d /tmp/torvex-install.XXXXXX)
chmod 755 "$WORK"
trap cleanup EXIT

# A user of the installation with an empty home; the name goes to $made_user.
make_user() {
  made_user="tvx$1$$"
  useradd -m -s /bin/sh "$made_user"
  USERS+=("$made_user")
}

home_of() { getent passwd "$1" | cut -d: -f6; }

# Runs a command as user $1 with a clean environment, no terminal.
as_user() {
  local user=$1
  shift
  runuser -u "$user" -- env -i HOME="$(home_of "$user")" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}

# Starts the installed TX_START ($2) as user $1 in a fresh 80 x 25 tmux session, with the
# umask $start_umask.
start_umask=022
start_as() {
  local user=$1 exe=$2
  e2e_next
  $E2E_TMUX new-session -d -s main -x 80 -y 25 \
    "runuser -u $user -- env -i HOME=$(home_of "$user") PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=xterm-256color sh -c 'umask $start_umask; exec $exe' 2>$E2E_DIR/stderr; echo \$? >$E2E_DIR/status; sleep 600"
}
