#!/usr/bin/env bash
# The Debian packages of build/package/ (make package) on a fresh Debian 12 root that has only
# g++ and pkg-config: `apt-get install ./*.deb` must bring in everything they depend on
# (recommended packages left out, so Depends alone must suffice), put the libraries into the
# multiarch libdir known to the dynamic linker, and let the consumer host build through
# pkg-config and run with no environment variable.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build/roots/package
log=build/package-check.log
expected_packages="libvexlodata-dev libvexlodata1 libvexloutils-dev libvexloutils1"

fail() {
  echo "package check: $1" >&2
  [ -f "$log" ] && { echo "--- last lines of $log:" >&2; tail -40 "$log" >&2; }
  exit 1
}

shopt -s nullglob
debs=(build/package/*.deb)
[ ${#debs[@]} -gt 0 ] || fail "no .deb files in build/package/ (make package)"
names=$(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Package; done | sort | xargs)
[ "$names" = "$expected_packages" ] || fail "packages are '$names', not '$expected_packages'"

# What each package depends on, by name: the development packages exactly what a host needs
# to compile against the headers, the runtime packages what their binaries link.
version=$(dpkg-deb -f "$(ls build/package/libvexloutils1_*.deb)" Version)
declare -A expected_depends=(
  [libvexloutils1]="libc6 libgcc-s1 libqt5core5a libqt5widgets5 libstdc++6 libvexlodata1(=$version)"
  [libvexloutils-dev]="libboost-dev libvexlodata-dev(=$version) libvexloutils1(=$version) qtbase5-dev"
  [libvexlodata1]="libc6 libgcc-s1 libstdc++6"
  [libvexlodata-dev]="libboost-dev libvexlodata1(=$version)"
)
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  # "libfoo (>= 1.2), libbar (= 3)" -> "libbar(=3) libfoo": exact versions kept, minimums dropped.
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' \
    | sed -E 's/^ *//; s/ *\((>=|>>)[^)]*\)//; s/ *\(= *([^)]*)\)/(=\1)/' | sort | xargs)
  [ "$depends" = "${expected_depends[$package]}" ] \
    || fail "$package depends on '$depends', not '${expected_depends[$package]}'"
done

scripts/fresh-root.sh create "$root" amd64 g++ pkg-config
mkdir "$root/host"
cp "${debs[@]}" tests/consumer/consumer_host.cpp "$root/host/"

scripts/fresh-root.sh run "$root" sh -euxc '
  cd /host
  apt-get install -y -q --no-install-recommends ./*.deb
  for package in libvexloutils1 libvexloutils-dev libvexlodata1 libvexlodata-dev; do
    [ "$(dpkg-query -W -f="\${db:Status-Status}" "$package")" = installed ]
  done
  multiarch=$(gcc -print-multiarch)
  libdir=/usr/lib/$multiarch
  test -f "$libdir/libVEXLOUtils.so.1" -a -f "$libdir/libVEXLOData.so.1"
  test -f "$libdir/pkgconfig/VEXLOUtils.pc" -a -f "$libdir/cmake/VEXLOUtils/VEXLOUtilsConfig.cmake"
  # The packages ran ldconfig (/lib is /usr/lib on a merged-/usr root).
  ldconfig -p | grep -q "libVEXLOUtils.so.1 (.*) => .*/lib/$multiarch/libVEXLOUtils.so.1\$"

  g++ -std=c++17 -fPIC consumer_host.cpp -o consumer_host $(pkg-config --cflags --libs VEXLOUtils)
  env -i ./consumer_host
' > "$log" 2>&1 || fail "installing the packages or building the host failed"
grep -qx 'consumer host: OK' "$log" || fail "the consumer host did not print 'consumer host: OK'"
echo "packages: $names installed by apt on a fresh root; the pkg-config host built and ran"
