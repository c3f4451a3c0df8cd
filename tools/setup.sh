#!/bin/sh
# Installs the Debian packages that building, running and testing the system need, when
# they are missing. Uses sudo when not run as root.
set -eu
packages="g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
libbenchmark-dev tmux libcairo2-dev fonts-dejavu-core poppler-utils clang libclang-rt-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
as_root=""
[ "$(id -u)" -eq 0 ] || as_root=sudo
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -q
# shellcheck disable=SC2086
$as_root apt-get install -y -q --no-install-recommends $missing
