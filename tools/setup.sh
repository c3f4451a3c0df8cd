#!/bin/sh
# Installs the Debian packages that are missing, by what is to be done:
#   setup.sh          building and running the system
#   setup.sh --test   also the test suite, the benchmarks and the installation road
#   setup.sh --ci     also what only the CI checks use: the clang toolchain of the static
#                     check and the fuzz targets, clang-format-16 and the compiler cache
# Uses sudo when not run as root.
set -eu
packages="g++ cmake ninja-build pkg-config dpkg-dev libncurses-dev libcairo2-dev fonts-dejavu-core
nlohmann-json3-dev libtomlplusplus-dev libssl-dev"
tests="libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev tmux poppler-utils git lintian
man-db mandoc python3 python3-jsonschema"
case "${1:-}" in
  "") ;;
  --test) packages="$packages $tests" ;;
  --ci) packages="$packages $tests clang libclang-rt-dev clang-format-16 ccache" ;;
  *)
    echo "usage: setup.sh [--test | --ci]" >&2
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
