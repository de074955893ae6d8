#!/usr/bin/env bash
# The Debian packages of build/package/ (make package), both flavours and VEXLOData, on one
# fresh Debian 12 root that has only g++, pkg-config and cmake (with make, the build tool
# cmake only recommends): `apt-get install ./*.deb` must bring in everything they depend on
# (recommended packages left out, so Depends alone must suffice) and install them side by
# side, put the libraries into the multiarch libdir known to the dynamic linker, and let a
# Qt 5 host and a Qt 6 host build through pkg-config and a Qt 6 host through CMake, each run
# with no environment variable and loading its own Qt alone. Then the Python package's tests
# (with Debian's python3-pytest, added to the root) against python3-vexloutils as installed.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build/roots/package
log=build/package-check.log
expected_packages="libvexlodata-dev libvexlodata1 libvexloutils-dev libvexloutils1 libvexloutilsqt6-1 libvexloutilsqt6-dev python3-vexloutils"

fail() {
  echo "package check: $1" >&2
  [ -f "$log" ] && { echo "--- last lines of $log:" >&2; tail -40 "$log" >&2; }
  exit 1
}

shopt -s nullglob
debs=(build/package/*.deb)
[ ${#debs[@]} -gt 0 ] || fail "no .deb files in build/package/ (make package)"
names=$(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Package; done | LC_ALL=C sort | xargs)
[ "$names" = "$expected_packages" ] || fail "packages are '$names', not '$expected_packages'"

# What each package depends on, by name: the development packages exactly what a host needs
# to compile against the headers, the runtime packages what their binaries link.
version=$(dpkg-deb -f "$(ls build/package/libvexloutils1_*.deb)" Version)
declare -A expected_depends=(
  [libvexloutils1]="libc6 libgcc-s1 libqt5core5a libqt5widgets5 libstdc++6 libvexlodata1(=$version)"
  [libvexloutils-dev]="libboost-dev libvexlodata-dev(=$version) libvexloutils1(=$version) qtbase5-dev"
  [libvexloutilsqt6-1]="libc6 libgcc-s1 libqt6core6 libqt6widgets6 libstdc++6 libvexlodata1(=$version)"
  [libvexloutilsqt6-dev]="libboost-dev libvexlodata-dev(=$version) libvexloutilsqt6-1(=$version) qt6-base-dev"
  [libvexlodata1]="libc6 libgcc-s1 libstdc++6"
  [libvexlodata-dev]="libboost-dev libvexlodata1(=$version)"
  [python3-vexloutils]="libc6 libvexloutils1(=$version) python3 python3 (<< 3.12) python3-cffi-backend python3-numpy"
)
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  # "libfoo (>= 1.2), libbar (= 3)" -> "libbar(=3) libfoo": exact versions kept, minimums dropped.
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' \
    | sed -E 's/^ *//; s/ *\((>=|>>)[^)]*\)//; s/ *\(= *([^)]*)\)/(=\1)/' | LC_ALL=C sort | xargs)
  [ "$depends" = "${expected_depends[$package]}" ] \
    || fail "$package depends on '$depends', not '${expected_depends[$package]}'"
done

scripts/fresh-root.sh create "$root" amd64 g++ pkg-config cmake make python3-pytest
mkdir "$root/host"
cp "${debs[@]}" "$root/host/"
cp -r tests/consumer "$root/host/consumer"
cp -r python/tests "$root/host/python-tests"

scripts/fresh-root.sh run "$root" sh -euxc '
  cd /host
  apt-get install -y -q --no-install-recommends ./*.deb
  for package in '"$expected_packages"'; do
    [ "$(dpkg-query -W -f="\${db:Status-Status}" "$package")" = installed ]
  done
  multiarch=$(gcc -print-multiarch)
  libdir=/usr/lib/$multiarch
  for lib in VEXLOUtils VEXLOUtilsQt6 VEXLOData; do
    test -f "$libdir/lib$lib.so.1" -a -f "$libdir/cmake/$lib/${lib}Config.cmake"
    # The packages ran ldconfig (/lib is /usr/lib on a merged-/usr root).
    ldconfig -p | grep -q "lib$lib.so.1 (.*) => .*/lib/$multiarch/lib$lib.so.1\$"
    # A plain prefix, so that pkg-config leaves the system folders out of its flags.
    grep -qx "prefix=/usr" "$libdir/pkgconfig/$lib.pc"
  done
  flags=$(pkg-config --cflags --libs VEXLOUtils VEXLOUtilsQt6)
  case "$flags" in *pkgconfig*|*"-I/usr/include "*|*"-L/usr/lib"*) exit 1 ;; esac
  pkg-config --cflags VEXLOUtilsQt6 | grep -q -- "-I/usr/include/VEXLOUtilsQt6 "

  # Without -fPIC of its own: the .pc files give it.
  g++ -std=c++17 consumer/consumer_host.cpp -o host-qt5-pkgconfig $(pkg-config --cflags --libs VEXLOUtils)
  g++ -std=c++17 consumer/consumer_host.cpp -o host-qt6-pkgconfig $(pkg-config --cflags --libs VEXLOUtilsQt6)
  cmake -S consumer -B host-qt6-cmake -DCMAKE_BUILD_TYPE=Release -DCONSUMER_QT_MAJOR=6
  cmake --build host-qt6-cmake
  for host in host-qt5-pkgconfig:5 host-qt6-pkgconfig:6 host-qt6-cmake/consumer_host:6; do
    binary=${host%:*} major=${host#*:}
    env -i "./$binary"
    # Its own Qt alone.
    [ "$(ldd "$binary" | grep -o "libQt[56]Core" | sort -u)" = "libQt${major}Core" ]
  done

  # The Python package where Debian puts it, found by the system interpreter alone.
  cd /tmp
  env -i /usr/bin/python3 -c "import vexloutils; print(vexloutils.__file__)" \
    | grep -qx /usr/lib/python3/dist-packages/vexloutils/__init__.py
  env -i /usr/bin/python3 -m pytest -q -p no:cacheprovider /host/python-tests
' > "$log" 2>&1 || fail "installing the packages or building the hosts failed"
hosts=$(grep -cx 'consumer host: OK' "$log" || true)
[ "$hosts" = 3 ] || fail "$hosts of 3 hosts printed 'consumer host: OK'"
grep -Eq '^[0-9]+ passed' "$log" || fail "the Python package's tests did not pass"
echo "packages: $names installed side by side by apt on a fresh root; the Qt 5 and Qt 6" \
  "pkg-config hosts and the Qt 6 CMake host built and ran; the Python tests passed"
