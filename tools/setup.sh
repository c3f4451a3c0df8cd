#!/bin/sh
# Installs the Debian packages that are missing: those that building and running the
# system need, and with --test also those of the tests, the benchmarks, the fuzzing, the
# installation road and the CI checks. Uses sudo when not run as root.
# Usage: setup.sh [--test]
set -eu
packages="g++ cmake ninja-build pkg-config libncurses-dev libcairo2-dev fonts-dejavu-core
nlohmann-json3-dev libtomlplusplus-dev libssl-dev"
case "${1:-}" in
  "") ;;
  --test)
    packages="$packages libgtest-dev libgmock-dev libbenchmark-dev tmux poppler-utils clang
libclang-rt-dev clang-format-16 git dpkg-dev lintian man-db python3 python3-jsonschema"
    ;;
  *)
    echo "usage: setup.sh [--test]" >&2
    exit 2
    ;;
esac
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
