#!/usr/bin/env bash
# The newcomer's road: a fresh Debian 12 root with nothing but git and make, a clean export of
# the tree in /src, then `make demo` there
#   - as an unprivileged user: it must print the one line that installs exactly the demo's
#     packages that are missing, with the very commands root runs (`su -c '...'` where there
#     is no sudo, as on that root, `sudo sh -c '...'` where there is), build nothing and fail;
#   - as root: it must install them and run the example host to its end;
# and then the host's road of the README with the default prefix: a release build installed
# into /usr/local, `ldconfig`, and a host built through find_package and through pkg-config,
# both run with no environment variable; and the README's uninstall, after which nothing of
# the libraries is left in /usr/local.
#
# The export is the work tree's files as git tracks them (scripts/export-tree.sh): untracked
# files never, so a file that was not added fails here as it would for someone who clones.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build/roots/demo
log=build/fresh-demo
rm -rf "$log"
mkdir -p "$log"

started=$SECONDS
phase() { echo "== $1 (at ${SECONDS}s)"; }

fail() {
  echo "fresh demo: $1" >&2
  [ -n "${2:-}" ] && [ -f "$2" ] && { echo "--- last lines of $2:" >&2; tail -40 "$2" >&2; }
  exit 1
}

scripts/fresh-root.sh create "$root" amd64 git make

scripts/export-tree.sh "$root/src"

# The demo's packages as install-deps.sh lists them; those the root lacks are the line's.
demo_packages=$(bash -c 'eval "$(grep "^demo_packages=" scripts/install-deps.sh)"; echo "${demo_packages[@]}"')
missing=$(scripts/fresh-root.sh run "$root" sh -c '
  for p in "$@"; do
    [ "$(dpkg-query -W -f="\${db:Status-Status}" "$p" 2>/dev/null)" = installed ] || printf "%s " "$p"
  done' missing $demo_packages)
[ -n "${missing// /}" ] || fail "the fresh root already has every demo package ($demo_packages)"
# What root runs (scripts/install-deps.sh), as the user is told to run it as root.
commands="apt-get update -q && apt-get install -y -q --no-install-recommends ${missing% }"

# user_demo <log> <expected line>: make demo as a user prints that line, the only install
# line, and stops before building anything.
user_demo() {
  local out=$1 expected=$2 lines
  if scripts/fresh-root.sh run "$root" sh -c 'cd /src && exec setpriv --reuid=65534 --regid=65534 --clear-groups make demo' \
      > "$out" 2>&1; then
    fail "make demo as a user succeeded without the demo's packages" "$out"
  fi
  lines=$(grep -c 'apt-get install' "$out" || true)
  [ "$lines" = 1 ] || fail "make demo as a user printed $lines install lines, not one" "$out"
  grep -qxF -- "$expected" "$out" || fail "make demo as a user did not print '$expected'" "$out"
  [ ! -e "$root/src/build" ] || fail "make demo as a user went on after the install line" "$out"
  echo "printed:$expected"
}

[ ! -e "$root/usr/bin/sudo" ] || fail "the fresh root has sudo"
phase "make demo as a user (nobody), on a root without sudo"
user_demo "$log/user.log" "  su -c '$commands'"
phase "make demo as a user (nobody), with a sudo on the PATH"
printf '#!/bin/sh\nexit 1\n' > "$root/usr/local/bin/sudo"
chmod +x "$root/usr/local/bin/sudo"
user_demo "$log/user-sudo.log" "  sudo sh -c '$commands'"
rm "$root/usr/local/bin/sudo"

phase "make demo as root"
scripts/fresh-root.sh run "$root" sh -c 'cd /src && make demo' > "$log/root.log" 2>&1 \
  || fail "make demo as root failed" "$log/root.log"
for line in '== Features' '== Stages' '== Version and display state' \
    '  clone: label "OP  20", stage type 2, 2 cost properties, copied'; do
  grep -qxF -- "$line" "$log/root.log" || fail "the example host did not print '$line'" "$log/root.log"
done
grep -q '^  flow direction after showing it: ' "$log/root.log" \
  || fail "the example host did not run to its end" "$log/root.log"
[ -x "$root/src/build/demo/examples/vexlo_example_host" ] || fail "no example host in build/demo"
[ ! -e "$root/src/build/demo/tests" ] || fail "the demo build configured the tests" "$log/root.log"
echo "the example host ran to its end"

phase "the host's road with the default prefix /usr/local"
scripts/fresh-root.sh run "$root" sh -c 'apt-get install -y -q --no-install-recommends pkg-config' \
  > "$log/host.log" 2>&1 || fail "installing pkg-config failed" "$log/host.log"
# The README's commands, run as root, its su -c lines included (su asks root nothing).
scripts/fresh-root.sh run "$root" sh -euxc '
  cd /src
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
    -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF
  cmake --build build/release -j "$(nproc)"
  su -c "cmake --install build/release && ldconfig"

  cmake -S tests/consumer -B build/host-cmake -DCMAKE_BUILD_TYPE=Release
  cmake --build build/host-cmake -j "$(nproc)"
  build/host-cmake/consumer_host

  g++ -std=c++17 -fPIC tests/consumer/consumer_host.cpp -o build/host-pkgconfig \
    $(pkg-config --cflags --libs VEXLOUtils)
  build/host-pkgconfig
' >> "$log/host.log" 2>&1 || fail "the host's road with /usr/local failed" "$log/host.log"
hosts=$(grep -cx 'consumer host: OK' "$log/host.log" || true)
[ "$hosts" = 2 ] || fail "$hosts of 2 hosts printed 'consumer host: OK'" "$log/host.log"
[ -f "$root/usr/local/include/VEXLOUtils/Stage.h" ] || fail "no headers under /usr/local/include/VEXLOUtils"
echo "both hosts built and ran against /usr/local with no environment variable"

phase "the README's uninstall"
scripts/fresh-root.sh run "$root" sh -euxc 'cd /src && su -c "cmake --build build/release --target uninstall && ldconfig"' \
  > "$log/uninstall.log" 2>&1 || fail "uninstalling from /usr/local failed" "$log/uninstall.log"
left=$(find "$root/usr/local" -name '*VEXLO*' | sed "s|^$root||")
[ -z "$left" ] || fail "left in /usr/local after uninstalling: $left" "$log/uninstall.log"
echo "nothing of VEXLOUtils or VEXLOData is left in /usr/local ($((SECONDS - started))s)"
