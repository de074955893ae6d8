#!/usr/bin/env bash
# The Debian packages of `make package`: build/package/ (both flavours) and
# build/package-qt6-only/ (`make package FLAVOURS=qt6`, VEXLOData's packages from the Qt 6
# build), as `make test-package` leaves them.
#
# First lintian over every .deb file: no error and no warning. Then one fresh Debian 12 root
# that has only g++, pkg-config and cmake (with make, the build tool cmake only recommends),
# recommended packages left out so that Depends alone must suffice:
#   1. the Qt 6 packages alone, which must bring no Qt 5; there the README's Qt 6 road: the
#      library's Qt 6 build configures from the packages the README names (all present now),
#      a Qt 6 host builds through pkg-config (plain and with moc) and through CMake, and
#      find_package(VEXLOUtils) fails naming VEXLOUtilsQt6;
#   2. all packages of both flavours beside them: the libraries in the multiarch libdir known
#      to the dynamic linker, each .pc file saying prefix=/usr, and the Qt 5 hosts; then the
#      Python package's tests (with Debian's python3-pytest and python3-hypothesis, added to the root) against
#      python3-vexloutils as installed; then the README's pip road, its commands as it gives
#      them, in the exported tree: pip builds the module against libvexloutils-dev as
#      installed, found by pkg-config, into a venv and as a wheel installed there, and the
#      same tests run in that venv, whose module loads the system's libVEXLOUtils.so.1.
# Every host runs with no environment variable and loads its own Qt alone.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build/roots/package
log=build/package-check.log
all_packages="libvexlodata-dev libvexlodata1 libvexloutils-dev libvexloutils1 libvexloutilsqt6-1 libvexloutilsqt6-dev python3-vexloutils qml6-module-vexloutils"
qt6_packages="libvexlodata-dev libvexlodata1 libvexloutilsqt6-1 libvexloutilsqt6-dev qml6-module-vexloutils"
runtime_packages="libvexlodata1 libvexloutils1 libvexloutilsqt6-1"

fail() {
  echo "package check: $1" >&2
  [ -f "$log" ] && { echo "--- last lines of $log:" >&2; tail -40 "$log" >&2; }
  exit 1
}
rm -f "$log"

shopt -s nullglob
debs=(build/package/*.deb)
qt6_debs=(build/package-qt6-only/*.deb)
names_of() { for deb; do dpkg-deb -f "$deb" Package; done | LC_ALL=C sort | xargs; }
names=$(names_of "${debs[@]}")
[ "$names" = "$all_packages" ] || fail "build/package/ holds '$names', not '$all_packages' (make package)"
qt6_names=$(names_of "${qt6_debs[@]}")
[ "$qt6_names" = "$qt6_packages" ] \
  || fail "build/package-qt6-only/ holds '$qt6_names', not '$qt6_packages' (make package FLAVOURS=qt6)"

# Every package, whatever its name: Debian's own checks, errors and warnings alike.
command -v lintian > /dev/null || fail "lintian is not installed (scripts/install-deps.sh test)"
lintian --fail-on error,warning --no-tag-display-limit "${debs[@]}" "${qt6_debs[@]}" > "$log" 2>&1 \
  || fail "lintian reports errors or warnings"

# What each package depends on, by name: the development packages exactly what a host needs
# to compile against the headers, the runtime packages what their binaries link. The
# runtime libraries install beside those of other architectures.
version=$(dpkg-deb -f "$(ls build/package/libvexloutils1_*.deb)" Version)
declare -A expected_depends=(
  [libvexloutils1]="libc6 libgcc-s1 libqt5core5a libqt5widgets5 libstdc++6 libvexlodata1(=$version)"
  [libvexloutils-dev]="libboost-dev libvexlodata-dev(=$version) libvexloutils1(=$version) qtbase5-dev"
  [libvexloutilsqt6-1]="libc6 libgcc-s1 libqt6core6 libqt6widgets6 libstdc++6 libvexlodata1(=$version)"
  [libvexloutilsqt6-dev]="libboost-dev libvexlodata-dev(=$version) libvexloutilsqt6-1(=$version) qt6-base-dev"
  [libvexlodata1]="libc6 libgcc-s1 libstdc++6"
  [libvexlodata-dev]="libboost-dev libvexlodata1(=$version)"
  [qml6-module-vexloutils]="libc6 libgcc-s1 libqt6core6 libqt6qml6 libstdc++6 libvexloutilsqt6-1(=$version)"
  [python3-vexloutils]="libc6 libvexloutils1(=$version) python3 python3 (<< 3.12) python3-cffi-backend python3-numpy"
)
for deb in "${debs[@]}" "${qt6_debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  # "libfoo (>= 1.2), libbar (= 3)" -> "libbar(=3) libfoo": exact versions kept, minimums dropped.
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' \
    | sed -E 's/^ *//; s/ *\((>=|>>)[^)]*\)//; s/ *\(= *([^)]*)\)/(=\1)/' | LC_ALL=C sort | xargs)
  [ "$depends" = "${expected_depends[$package]}" ] \
    || fail "$deb depends on '$depends', not '${expected_depends[$package]}'"
  case " $runtime_packages " in
    *" $package "*) [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] || fail "$deb is not Multi-Arch: same" ;;
  esac
done

scripts/fresh-root.sh create "$root" amd64 g++ pkg-config cmake make python3-pytest python3-hypothesis
mkdir -p "$root/host/all" "$root/host/qt6-only"
cp "${debs[@]}" "$root/host/all/"
cp "${qt6_debs[@]}" "$root/host/qt6-only/"
cp -r tests/consumer "$root/host/consumer"
cp -r tests/old-hosts "$root/host/moc-host"
cp -r python/tests "$root/host/python-tests"
# The C# example host, compiled here by Mono's mcs, run in the root by the runtime alone.
mcs -nologo -warnaserror+ -out:"$root/host/ExampleHost.exe" examples/ExampleHost.cs
scripts/export-tree.sh "$root/host/src" > /dev/null

# The README's pip road: the commands of its block, then its line that makes the wheel alone.
readme_pip_road=$(awk '/^- \*\*pip, against the installed library\*\*/ { found = 1 }
  found && /^ *```sh$/ { inside = 1; next }
  inside && /^ *```$/ { exit }
  inside { sub(/^  /, ""); print }' README.md)
readme_pip_wheel=$(grep -o '`venv/bin/pip wheel [^`]*`' README.md | head -1 | tr -d '`')
case "$readme_pip_road" in *"venv/bin/pip install "*" ./python"*) ;; *) fail "README.md gives no pip road into a venv" ;; esac
[ -n "$readme_pip_wheel" ] || fail "README.md gives no venv/bin/pip wheel line"
printf '%s\n' "$readme_pip_road" "$readme_pip_wheel" > "$root/host/pip-road.sh"
# What the venv imports: its own package, whose module loads the system's libraries and
# no copy of them.
cat > "$root/host/venv-module.py" <<'PYTHON'
import os
import sys
import sysconfig

import vexloutils
import vexloutils._vexlo_c as module

libdir = sys.argv[1]
package = os.path.join(sysconfig.get_path("purelib"), "vexloutils")
assert sys.prefix != sys.base_prefix, sys.prefix
assert os.path.dirname(vexloutils.__file__) == package == os.path.dirname(module.__file__), \
    (vexloutils.__file__, module.__file__)
assert not [name for name in os.listdir(package) if "VEXLO" in name], os.listdir(package)
with open("/proc/self/maps", encoding="utf-8") as maps:
    loaded = sorted({line.split()[-1] for line in maps if "/libVEXLO" in line})
system = sorted(os.path.realpath(os.path.join(libdir, name))
                for name in ("libVEXLOData.so.1", "libVEXLOUtils.so.1"))
assert loaded == system, (loaded, system)
print("venv module:", vexloutils.library_flavour(), module.__file__, "on", *loaded)
PYTHON

# Each host is built as the README shows it; a pkg-config host gives the -fPIC that Qt's
# headers ask for itself, and the moc host runs the moc of its Qt over its own QObject subclass
# of Stage with the flags pkg-config gives.
scripts/fresh-root.sh run "$root" sh -euxc '
  cd /host
  pkgconfig_hosts() {
    module=$1 moc=$2 suffix=$3
    g++ -std=c++17 -fPIC consumer/consumer_host.cpp -o host$suffix-pkgconfig $(pkg-config --cflags --libs $module)
    "$moc" $(pkg-config --cflags $module) moc-host/subclass_host.cpp -o moc-host/subclass_host.moc
    g++ -std=c++17 -fPIC moc-host/subclass_host.cpp -o host$suffix-moc $(pkg-config --cflags --libs $module)
  }

  echo "== the Qt 6 packages alone"
  apt-get install -y -q --no-install-recommends ./qt6-only/*.deb
  if dpkg-query -W -f="\${db:Status-Status} \${Package}\n" | grep -E "^installed (libqt5|qtbase5|qt5)"; then
    echo "the Qt 6 packages brought Qt 5 (above)" >&2; exit 1
  fi
  # The README names g++, cmake, make, qt6-base-dev and libboost-dev for the library'"'"'s Qt 6
  # build: all of them are here now, pkg-config aside, and no other Qt.
  cmake -S src -B src/build/release-qt6 -DCMAKE_BUILD_TYPE=Release -DVEXLOUTILS_QT_MAJOR=6 \
    -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF
  pkgconfig_hosts VEXLOUtilsQt6 "$(pkg-config --variable=libexecdir Qt6Core)/moc" -qt6
  cmake -S consumer -B host-qt6-cmake -DCMAKE_BUILD_TYPE=Release -DCONSUMER_QT_MAJOR=6
  cmake --build host-qt6-cmake
  if cmake -S consumer -B host-qt6-asks-qt5 -DCONSUMER_QT_MAJOR=6 -DCONSUMER_PACKAGE=VEXLOUtils \
      > asks-qt5.log 2>&1; then
    echo "find_package(VEXLOUtils) succeeded with the Qt 6 flavour alone" >&2; exit 1
  fi
  cat asks-qt5.log
  tr -s " \n" "  " < asks-qt5.log | grep -F "A Qt 6 host asks for find_package(VEXLOUtilsQt6 1 CONFIG)" >/dev/null

  echo "== both flavours side by side"
  apt-get install -y -q --no-install-recommends ./all/*.deb
  for package in '"$all_packages"'; do
    [ "$(dpkg-query -W -f="\${db:Status-Status}" "$package")" = installed ]
  done
  multiarch=$(gcc -print-multiarch)
  libdir=/usr/lib/$multiarch
  for lib in VEXLOUtils VEXLOUtilsQt6 VEXLOData; do
    test -f "$libdir/lib$lib.so.1" -a -f "$libdir/cmake/$lib/${lib}Config.cmake"
    # The ldconfig trigger ran (/lib is /usr/lib on a merged-/usr root).
    ldconfig -p | grep "lib$lib.so.1 (.*) => .*/lib/$multiarch/lib$lib.so.1\$" >/dev/null
    # A plain prefix, so that pkg-config leaves the system folders out of its flags.
    grep -qx "prefix=/usr" "$libdir/pkgconfig/$lib.pc"
  done
  # The QML module where Qt 6 looks for QML modules.
  for file in qmldir vexloutilsqml.qmltypes libvexloutilsqml.so; do test -f "$libdir/qt6/qml/VEXLOUtils/$file"; done
  flags=$(pkg-config --cflags --libs VEXLOUtils VEXLOUtilsQt6)
  case "$flags" in *pkgconfig*|*"-I/usr/include "*|*"-L/usr/lib"*|*-fPIC*) exit 1 ;; esac
  pkg-config --cflags VEXLOUtilsQt6 | grep -- "-I/usr/include/VEXLOUtilsQt6 " >/dev/null
  pkgconfig_hosts VEXLOUtils "$(pkg-config --variable=host_bins Qt5Core)/moc" -qt5

  for host in host-qt6-pkgconfig:6 host-qt6-moc:6 host-qt6-cmake/consumer_host:6 \
      host-qt5-pkgconfig:5 host-qt5-moc:5; do
    binary=${host%:*} major=${host#*:}
    env -i "./$binary"
    # Its own Qt alone.
    [ "$(ldd "$binary" | grep -o "libQt[56]Core" | sort -u)" = "libQt${major}Core" ]
  done

  # The Python package where Debian puts it, found by the system interpreter alone.
  cd /tmp
  env -i /usr/bin/python3 -c "import vexloutils; print(vexloutils.__file__)" \
    | grep -x /usr/lib/python3/dist-packages/vexloutils/__init__.py >/dev/null
  env -i /usr/bin/python3 -m pytest -q -p no:cacheprovider /host/python-tests

  # The README'"'"'s pip road in the exported tree, run by root as its su -c line has it: pip
  # builds the module against libvexloutils-dev, which pkg-config finds with no variable;
  # the wheel it makes alone then replaces the venv'"'"'s package, and the tests run there.
  echo "== the README'"'"'s pip road"
  cd /host/src
  sh -eux /host/pip-road.sh
  env -i /host/src/venv/bin/python /host/venv-module.py "$libdir"
  venv/bin/pip install --no-index --no-deps --force-reinstall wheels/vexloutils-*.whl
  env -i /host/src/venv/bin/python /host/venv-module.py "$libdir"
  cd /tmp
  env -i /host/src/venv/bin/python -m pytest -q -p no:cacheprovider /host/python-tests

  # A .NET host needs the runtime library package and Mono'"'"'s runtime, nothing else: with
  # every development package gone, no unversioned libVEXLOUtils.so is left to find.
  echo "== a C# host with libvexloutils1 and mono-runtime alone"
  apt-get purge -y -q libvexloutils-dev libvexloutilsqt6-dev libvexlodata-dev
  test ! -e "$libdir/libVEXLOUtils.so"
  apt-get install -y -q --no-install-recommends mono-runtime
  env -i HOME=/tmp /usr/bin/mono /host/ExampleHost.exe | tee /tmp/csharp.out
  grep -x "VEXLOUtils [0-9.]* from .NET" /tmp/csharp.out >/dev/null
  echo "C# host on the runtime package: OK"
' >> "$log" 2>&1 || fail "installing the packages or building the hosts failed"
hosts=$(grep -cx 'consumer host: OK' "$log" || true)
moc_hosts=$(grep -cx 'subclass host: OK' "$log" || true)
[ "$hosts:$moc_hosts" = 3:2 ] || fail "$hosts of 3 hosts printed 'consumer host: OK', $moc_hosts of 2 'subclass host: OK'"
passed=$(grep -Ec '^[0-9]+ passed' "$log" || true)
[ "$passed" = 2 ] \
  || fail "the Python package's tests passed $passed of 2 times (python3-vexloutils, the pip road's venv)"
# Both venv modules (pip install ./python, then the wheel) on the multiarch libdir's libraries.
venv_modules=$(grep -Ec '^venv module: Qt 5 /host/src/venv/lib/python3[.0-9]+/site-packages/vexloutils/_vexlo_c[^ ]*\.so on /usr/lib/[^/ ]+/libVEXLOData\.so\.[0-9.]+ /usr/lib/[^/ ]+/libVEXLOUtils\.so\.[0-9.]+$' "$log" || true)
[ "$venv_modules" = 2 ] || fail "$venv_modules of 2 venv modules were built and loaded as the pip road should"
grep -qx 'C# host on the runtime package: OK' "$log" || fail "the C# host did not run on the runtime package alone"
rm -rf "$root"
echo "packages: lintian-clean; the Qt 6 packages alone (no Qt 5) with the Qt 6 hosts through" \
  "pkg-config, moc and CMake, then all of $names side by side with the Qt 5 hosts and the Python tests," \
  "the README's pip road against libvexloutils-dev (pip install and pip wheel, the tests in its venv)," \
  "and the C# host on libvexloutils1 and mono-runtime alone"
