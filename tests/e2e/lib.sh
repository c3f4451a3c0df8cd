# Shared steps of the end-to-end roads: a private installation, TX_START in an 80 x 25
# tmux pane, keys sent as an operator types them, and the screen read back.
# Usage: source this file, then `e2e_start CODE COLOUR`, keys, `e2e_expect` ... `e2e_stop`.

set -u
E2E_DIST=${E2E_DIST:?set E2E_DIST to the built installation (build/dist)}
E2E_NAME="tx-e2e-$$-${RANDOM}"
E2E_DIR=$(mktemp -d)
E2E_FAILS=0
E2E_TMUX="tmux -L $E2E_NAME"

# A private copy of the installation with drive code $1. Code "2" moves the second disk's
# programs to the folder B beside the current drive.
e2e_install() {
  local code=$1
  cp -a "$E2E_DIST/TORVEX" "$E2E_DIR/TORVEX"
  mkdir -p "$E2E_DIR/B"
  sh "$E2E_DIST/../../tools/write-drive-config.sh" "$E2E_DIR/TORVEX/DRIVE.TXC" "$code" 2>/dev/null ||
    printf 'TX %s%-46s' "$code" "" >"$E2E_DIR/TORVEX/DRIVE.TXC"
  if [ "$code" = 2 ]; then
    for p in TX_PROJ TX_BASIS TX_FIELD TX_OFFAX TX_TRACK; do
      mv "$E2E_DIR/TORVEX/$p" "$E2E_DIR/B/$p"
      ln -sf "$E2E_DIR/TORVEX/TX_START" "$E2E_DIR/B/$p"
    done
  fi
}

# Starts TX_START with drive code $1 in a detached 80 x 25 pane. The exit status is
# written to $E2E_DIR/status when the system ends.
e2e_start() {
  local code=${1:-3}
  e2e_install "$code"
  $E2E_TMUX new-session -d -s main -x 80 -y 25 \
    "cd $E2E_DIR && TERM=${E2E_TERM:-xterm-256color} TORVEX_PRINTER=file:$E2E_DIR/printer.out $E2E_DIR/TORVEX/TX_START; echo \$? > $E2E_DIR/status; sleep 600"
}

e2e_stop() {
  $E2E_TMUX kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}

e2e_screen() { $E2E_TMUX capture-pane -p -t main; }

# Literal text, then keys by tmux name (Enter, Space, F1, C-c ...).
e2e_type() { $E2E_TMUX send-keys -t main -l "$1"; }
e2e_key() { $E2E_TMUX send-keys -t main "$@"; }
# A typed line: the text and Enter.
e2e_line() {
  e2e_type "$1"
  e2e_key Enter
}

# Waits up to $2 seconds (default 20) until the screen shows text $1.
e2e_expect() {
  local text=$1 limit=${2:-20} waited=0
  while ! e2e_screen | grep -qF -- "$text"; do
    sleep 0.2
    waited=$((waited + 1))
    if [ $waited -ge $((limit * 5)) ]; then
      echo "FAIL: screen never showed: $text" >&2
      e2e_screen | sed 's/^/    | /' >&2
      E2E_FAILS=$((E2E_FAILS + 1))
      return 1
    fi
  done
}

# Row $1, from column $2, reads text $3.
e2e_expect_at() {
  local row=$1 col=$2 text=$3
  local got
  got=$(e2e_screen | sed -n "${row}p" | cut -c "${col}-$((col + ${#text} - 1))")
  if [ "$got" != "$text" ]; then
    echo "FAIL: row $row col $col: expected '$text', got '$got'" >&2
    E2E_FAILS=$((E2E_FAILS + 1))
    return 1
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
