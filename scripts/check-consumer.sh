#!/usr/bin/env bash
# The host's road of the README with a prefix of one's own, for each flavour: the library
# installed into a fresh prefix (the Qt 5 flavour from a release build without tests, the
# Qt 6 flavour from the qt6 preset's build, which `make qt6-libraries` makes), both into the
# same prefix; then the consumer host built against that prefix alone for each flavour, once
# through find_package (CMAKE_PREFIX_PATH), once through pkg-config (PKG_CONFIG_PATH and a run
# path), each run without LD_LIBRARY_PATH and linking its own Qt alone. With both flavours, a
# CMake host of either Qt that asks for the other's flavour must stop at find_package.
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
      echo "== Qt 5 flavour: release build without tests, installed into $work/prefix"
      cmake -S . -B "$work/release" -DCMAKE_BUILD_TYPE=Release \
        -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF >/dev/null
      cmake --build "$work/release" -j "$(nproc)"
      cmake --install "$work/release" --prefix "$prefix" >/dev/null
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
  ldd "$host" | grep -q "libQt${major}Core\.so" || { echo "$host does not load Qt $major" >&2; exit 1; }
  if ldd "$host" | grep -q "libQt${other}Core\.so"; then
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
