#!/usr/bin/env bash
# Installs the Debian packages a build needs, or tells the user the one line that does.
#   scripts/install-deps.sh demo   -> what `make demo` needs
#   scripts/install-deps.sh test   -> what `make test` needs (the whole suite)
#   scripts/install-deps.sh bench  -> what `make bench` needs
set -euo pipefail

demo_packages=(cmake make g++ pkg-config qtbase5-dev libboost-dev)
test_packages=("${demo_packages[@]}"
  googletest libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  qt6-base-dev qt6-5compat-dev libgl-dev
  g++-multilib abigail-tools doxygen valgrind)
# make test-i386: the fresh 32-bit root.
test_packages+=(debootstrap)
# `make bench`: the benchmarks and the script that tabulates them.
bench_packages=("${demo_packages[@]}" libbenchmark-dev python3)

case "${1:-demo}" in
  demo) wanted=("${demo_packages[@]}") ;;
  test|all) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  *) echo "usage: $0 demo|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
