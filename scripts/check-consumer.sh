#!/usr/bin/env bash
# The host's road of the README with a prefix of one's own, for each flavour: the library
# installed into a fresh prefix (the Qt 5 flavour from the default preset's build, the Qt 6
# flavour from the qt6 preset's build, which `make default-libraries qt6-libraries` makes),
# both into the same prefix; then the consumer host built against that prefix alone for each
# flavour, once through find_package (CMAKE_PREFIX_PATH), once through pkg-config
# (PKG_CONFIG_PATH and a run path), each run without LD_LIBRARY_PATH and linking its own Qt
# alone. With both flavours, a CMake host of either Qt that asks for the other's flavour must
# stop at find_package. (A release build without tests installs the same files: the package
# build and the newcomer's road with /usr/local make one each.)
#   scripts/check-consumer.sh [QT_MAJOR...]    the flavours to check, 5 and 6 by default
set -euo pipefail
cd "$(dirname "$0")/.."
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

majors=("$@")
[ ${#majors[@]} -gt 0 ] || majors=(5 6)

work=build/consumer
rm -rf "$work"
mkdir -p "$work"
prefix=$(cd "$work" && pwd)/prefix

# The flavour of a Qt major: its CMake package and pkg-config module, and the suffix of its
# hosts' names here.
flavour() { [ "$1" = 6 ] && echo VEXLOUtilsQt6 || echo VEXLOUtils; }
suffix() { [ "$1" = 6 ] && echo -qt6 || true; }

for major in "${majors[@]}"; do
  case $major in
    5)
      echo "== Qt 5 flavour: the default preset's build, installed into $work/prefix"
      [ -f build/default/src/libVEXLOUtils.so ] \
        || { echo "no Qt 5 library in build/default: make default-libraries first" >&2; exit 1; }
      cmake --install build/default --prefix "$prefix" >/dev/null
      ;;
    6)
      echo "== Qt 6 flavour: the qt6 preset's build, installed into $work/prefix"
      [ -f build/qt6/src/libVEXLOUtilsQt6.so ] \
        || { echo "no Qt 6 library in build/qt6: make qt6-libraries first" >&2; exit 1; }
      cmake --install build/qt6 --prefix "$prefix" >/dev/null
      ;;
    *) echo "usage: $0 [5] [6]" >&2; exit 2 ;;
  esac
done

private=$(find "$prefix" -name '*_p.h')
if [ -n "$private" ]; then
  echo "private headers were installed: $private" >&2
  exit 1
fi

check_output() {
  local output
  output=$("$@")
  echo "$output"
  [ "$output" = "consumer host: OK" ] || { echo "$1 did not print 'consumer host: OK'" >&2; exit 1; }
}

# A host of Qt <major> loads that Qt's QtCore and not the other's.
check_own_qt() {
  local host=$1 major=$2 other=$(( 11 - $2 ))
  ldd "$host" | grep "libQt${major}Core\.so" >/dev/null || { echo "$host does not load Qt $major" >&2; exit 1; }
  if ldd "$host" | grep "libQt${other}Core\.so" >/dev/null; then
    echo "$host loads Qt $other beside Qt $major" >&2
    exit 1
  fi
}

for major in "${majors[@]}"; do
  module=$(flavour "$major")
  name=$(suffix "$major")

  echo "== Qt $major consumer through find_package($module CONFIG)"
  # No package registry: the prefix on CMAKE_PREFIX_PATH is the only place the package can
  # come from.
  cmake -S tests/consumer -B "$work/cmake$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCONSUMER_QT_MAJOR="$major" >/dev/null
  cmake --build "$work/cmake$name" -j "$(nproc)"
  # CMake gives the host's build tree a run path to the libraries it linked.
  check_output "$work/cmake$name/consumer_host"
  check_own_qt "$work/cmake$name/consumer_host" "$major"

  echo "== Qt $major consumer through pkg-config $module"
  # As with Qt's own .pc files, the host gives the -fPIC that Qt's headers ask for itself.
  PKG_CONFIG_PATH="$prefix/lib/pkgconfig" g++ -std=c++17 -fPIC tests/consumer/consumer_host.cpp \
    -o "$work/consumer_host_pkgconfig$name" \
    $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs "$module") -Wl,-rpath,"$prefix/lib"
  check_output "$work/consumer_host_pkgconfig$name"
  check_own_qt "$work/consumer_host_pkgconfig$name" "$major"

  # The same include rule through pkg-config's flags.
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags "$module")
  printf '#include <VEXLOUtils/Stage.h>\nint main() {}\n' | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $flags
  if printf '#include <Stage.h>\nint main() {}\n' | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $flags 2>/dev/null; then
    echo "a bare <Stage.h> compiles with the flags of pkg-config $module" >&2
    exit 1
  fi
  echo "include root of $module: <VEXLOUtils/Stage.h> compiles, a bare <Stage.h> does not"

  # VEXLOData's include directory is <prefix>/include, which also holds the Qt 5 flavour's
  # headers: before or after the flavour's own, a host gets its Qt's flavour (the consumer
  # host asserts it), with pkg-config and with CMake.
  for modules in "VEXLOData $module" "$module VEXLOData"; do
    PKG_CONFIG_PATH="$prefix/lib/pkgconfig" g++ -std=c++17 -fPIC -fsyntax-only tests/consumer/consumer_host.cpp \
      $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags $modules)
  done
  cmake -S tests/consumer -B "$work/cmake$name-vexlodata-first" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCONSUMER_QT_MAJOR="$major" \
    -DCONSUMER_VEXLODATA_FIRST=ON >/dev/null
  cmake --build "$work/cmake$name-vexlodata-first" -j "$(nproc)" --target consumer_host
  check_output "$work/cmake$name-vexlodata-first/consumer_host"
  echo "VEXLOData before or after $module (pkg-config, CMake): the Qt $major flavour's headers"

  # DisplayState has no default constructor, so no QVariant can read one back: putting one
  # into a QVariant does not compile, where version data (a metatype) does.
  variant_of() {
    printf '#include <VEXLOUtils/QtMetaTypes.h>\n#include <QVariant>\nint main() { return QVariant::fromValue(%s).isValid(); }\n' "$1" \
      | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - $flags
  }
  variant_of "VEXLOUtils::VersionData()"
  if variant_of "DisplayState(0, 0, 0, 0, 0, 0, 0, 0)" 2>/dev/null; then
    echo "a DisplayState goes into a QVariant with $module" >&2
    exit 1
  fi
  echo "a DisplayState in a QVariant does not compile with $module"
done

# A host of one Qt that asks for the other Qt's flavour stops at find_package, with the
# flavour to ask for in the message, and no build files are written.
if [ ${#majors[@]} -eq 2 ]; then
  for major in 5 6; do
    asked=$(flavour $(( 11 - major )))
    wanted=$(flavour "$major")
    dir="$work/mixed-qt$major"
    echo "== Qt $major host asking for $asked"
    if cmake -S tests/consumer -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
        -DCONSUMER_QT_MAJOR="$major" -DCONSUMER_PACKAGE="$asked" >"$dir.log" 2>&1; then
      echo "a Qt $major host configured against $asked" >&2
      exit 1
    fi
    # CMake wraps a message's lines: compare the text with blanks and line breaks folded.
    text=$(tr -s ' \n' '  ' <"$dir.log")
    for expected in "$asked is the Qt $(( 11 - major )) flavour of VEXLOUtils, but this project uses Qt $major." \
        "For Qt $major ask for find_package($wanted 1 CONFIG) and link $wanted::VEXLOUtils."; do
      if [[ "$text" != *"$expected"* ]]; then
        echo "the Qt $major host asking for $asked did not stop with '$expected':" >&2
        cat "$dir.log" >&2
        exit 1
      fi
    done
    [ ! -e "$dir/Makefile" ] || { echo "the Qt $major host asking for $asked left build files" >&2; exit 1; }
    echo "stopped at find_package: $(grep -m1 -o "$asked is the Qt.*" "$dir.log")"
  done
fi

[ ${#majors[@]} -eq 2 ] || exit 0

# A command line that mixes the Qt majors does not compile, whatever the order of the modules,
# and the message names the flavour of each Qt; so do the headers of one flavour with the other
# Qt alone.
qt5_use="a Qt 5 host uses the pkg-config module VEXLOUtils or the CMake package VEXLOUtils (target VEXLOUtils::VEXLOUtils)"
qt6_use="a Qt 6 host the pkg-config module VEXLOUtilsQt6 or the CMake package VEXLOUtilsQt6 (target VEXLOUtilsQt6::VEXLOUtils)"
only_qt6_use="For Qt 6 use the Qt 6 flavour: the pkg-config module VEXLOUtilsQt6, or the CMake package VEXLOUtilsQt6"
only_qt5_use="For Qt 5 use the Qt 5 flavour: the pkg-config module VEXLOUtils, or the CMake package VEXLOUtils"
expect_refused() {
  local what=$1 log=$2; shift 2
  local expected
  for expected in "$@"; do
    grep -qF -- "$expected" "$log" || { echo "$what: no '$expected' in:" >&2; cat "$log" >&2; exit 1; }
  done
  echo "refused to compile: $what"
}
pc() { PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs "$@"; }
for modules in "Qt6Core VEXLOUtils" "VEXLOUtils Qt6Core" "Qt5Core VEXLOUtilsQt6" "VEXLOUtilsQt6 Qt5Core"; do
  log="$work/mixed-pkgconfig.log"
  if g++ -std=c++17 -fPIC tests/consumer/consumer_host.cpp -o "$work/mixed-host" $(pc $modules) >"$log" 2>&1; then
    echo "pkg-config $modules compiled" >&2
    exit 1
  fi
  expect_refused "pkg-config $modules" "$log" "$qt5_use" "$qt6_use"
done
log="$work/mixed-headers.log"
if g++ -std=c++17 -fPIC -fsyntax-only tests/consumer/consumer_host.cpp \
    $(pkg-config --cflags Qt6Core) -I"$prefix/include" >"$log" 2>&1; then
  echo "the Qt 5 flavour's headers compiled with Qt 6" >&2
  exit 1
fi
expect_refused "Qt 6 with the Qt 5 flavour's include directory" "$log" "$only_qt6_use"
if g++ -std=c++17 -fPIC -fsyntax-only tests/consumer/consumer_host.cpp \
    $(pkg-config --cflags Qt5Core) -I"$prefix/include/VEXLOUtilsQt6" -I"$prefix/include" >"$log" 2>&1; then
  echo "the Qt 6 flavour's headers compiled with Qt 5" >&2
  exit 1
fi
expect_refused "Qt 5 with the Qt 6 flavour's include directory" "$log" "$only_qt5_use"

# A host of one Qt that loads a plugin built against the other Qt's flavour (dlopen,
# RTLD_LOCAL), and the reverse: each side's stages work, and no reference of the plugin binds to
# the host's flavour, whose C++ names are the same (each flavour has its own version node).
for pair in "cmake:cmake-qt6" "cmake-qt6:cmake" "cmake:cmake" "cmake-qt6:cmake-qt6"; do
  host="$work/${pair%%:*}/plugin_host"
  plugin="$work/${pair##*:}/stage_plugin.so"
  if [ "${pair##*:}" = cmake ]; then own=libVEXLOUtils.so.1 other=libVEXLOUtilsQt6.so.1
  else own=libVEXLOUtilsQt6.so.1 other=libVEXLOUtils.so.1; fi
  rm -f "$work/bindings".*
  output=$(LD_DEBUG=bindings LD_DEBUG_OUTPUT="$work/bindings" "$host" "$plugin") \
    || { echo "$output" >&2; echo "$host with $plugin failed" >&2; exit 1; }
  echo "$output"
  [ "$(echo "$output" | tail -n 1)" = "plugin host: OK" ] || { echo "$host with $plugin: not OK" >&2; exit 1; }
  grep -qh "binding file $plugin .* to .*/$own " "$work/bindings".* \
    || { echo "no binding of $plugin to $own was logged" >&2; exit 1; }
  if grep -h "binding file $plugin .* to .*/$other " "$work/bindings".* >&2; then
    echo "the plugin $plugin bound to $other" >&2
    exit 1
  fi
done
rm -f "$work/bindings".*

# A Qt 5 host that first tries Qt 6 with a component that is not installed, then goes on with
# Qt 5, holds Qt6Core_FOUND but not Qt 6: it gets the Qt 5 flavour.
echo "== Qt 5 host that probes for Qt 6 first"
cmake -S tests/consumer -B "$work/probe" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCONSUMER_QT_MAJOR=5 -DCONSUMER_PROBE_QT6=ON >/dev/null
cmake --build "$work/probe" -j "$(nproc)" --target consumer_host
check_output "$work/probe/consumer_host"

# Our source tree as a subproject of a host of each Qt: the host gets its Qt's flavour under
# the README's target name, and a host with a `docs` target of its own keeps it. A host that
# asks for the other Qt's flavour stops with a message that says what to set.
for major in 5 6; do
  dir="$work/subproject-qt$major"
  docs=$([ "$major" = 6 ] && echo ON || echo OFF)
  echo "== Qt $major host with our source tree as a subproject (own docs target: $docs)"
  # No build type: what this shows is the flavour and the targets a host gets, which no
  # optimisation changes (the package builds and the newcomer's road compile it optimised).
  cmake -S tests/subproject -B "$dir" -DSUBPROJECT_QT_MAJOR="$major" \
    -DSUBPROJECT_OWN_DOCS="$docs" >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target subproject_host
  check_output "$dir/subproject_host"
  check_own_qt "$dir/subproject_host" "$major"
  if [ "$docs" = ON ]; then
    output=$(cmake --build "$dir" --target docs)
    [[ "$output" == *"docs of the host"* ]] || { echo "the host's own docs target did not run" >&2; exit 1; }
    echo "the host's own docs target ran"
  fi
done
dir="$work/subproject-mixed"
if cmake -S tests/subproject -B "$dir" -DSUBPROJECT_QT_MAJOR=6 -DVEXLOUTILS_QT_MAJOR=5 >"$dir.log" 2>&1; then
  echo "a Qt 6 host configured our tree for Qt 5" >&2
  exit 1
fi
text=$(tr -s ' \n' '  ' <"$dir.log")
expected="VEXLOUtils: this project uses Qt 6, but VEXLOUTILS_QT_MAJOR is 5, the Qt 5 flavour. Set VEXLOUTILS_QT_MAJOR to 6"
[[ "$text" == *"$expected"* ]] || { echo "no '$expected' in:" >&2; cat "$dir.log" >&2; exit 1; }
echo "stopped: $expected"
