#!/usr/bin/env bash
# The records, both feature classes, the display state, the version data and the C interface
# over them as a Windows DLL, built by Debian's MinGW-w64 cross compilers for x86-64 and i686
# (tests/features-only): the DLL exports the library's C++ names and the C interface's
# undecorated vexlo_* names, its users import them through the generated export header or the
# C header, the record and feature tests pass under Wine, and the C host writes the same
# transcript as on Linux (tests/hosts/expected/qt-free.txt).
#   scripts/check-mingw.sh [x86_64|i686]...    both when none is given
#
# x86-64 programs run in this machine's Wine. Debian 12's wine64 carries no 32-bit Windows
# DLLs, so it cannot run i686 programs, even in WoW64 mode; those need wine32, an i386
# package. Rather than adding the i386 architecture to this machine's dpkg, the i686 tests
# run in an i386 Debian 12 root with wine32 (scripts/fresh-root.sh), made once per build tree
# in build/roots/wine-i386. Wine stays quiet and headless: no display, no debug channels, and
# a prefix of its own under build/ for each architecture.
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -gt 0 ] || set -- x86_64 i686

die() { echo "check-mingw: $*" >&2; exit 1; }

wine_env=(WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= WAYLAND_DISPLAY=)
wine_root=build/roots/wine-i386

# The C interface's names that need no Qt: every vexlo_* function the C header declares but
# those of the stages and their cost properties.
qt_free_c_names() {
  grep -o '\bvexlo_[a-z0-9_]*(' src/capi/vexlo_c.h | tr -d '(' \
    | grep -Ev '^vexlo_(stage|drawing_stage|cost_property|cost_driver_enum)_' | sort -u
}

# Every name in the DLL's export table, demangled: the library's classes (VEXLOUtils:: and the
# display state, which stands at global scope), the two feature classes' record conversions
# among them, and exactly the Qt-free C names, undecorated (no leading underscore, no @n of
# __stdcall), so that any Windows compiler's host finds them as the C header spells them.
check_exports() {
  local arch=$1 dll=$2 names
  names=$("$arch-w64-mingw32-objdump" -p "$dll" \
    | awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
           table && /^[ \t]*\[ *[0-9]+\]/ { print $NF; next }
           table { table = 0 }' \
    | c++filt)
  [ -n "$names" ] || die "$dll exports nothing"
  local foreign
  foreign=$(grep -Ev '^((vtable|typeinfo|typeinfo name) for )?(VEXLOUtils::|DisplayState\b)|^vexlo_[a-z0-9_]+$' \
    <<<"$names" || true)
  [ -z "$foreign" ] || die "$dll exports names outside VEXLOUtils::, DisplayState and vexlo_*: $foreign"
  local c_names
  c_names=$(grep '^vexlo_' <<<"$names" | sort -u)
  [ "$c_names" = "$(qt_free_c_names)" ] \
    || die "$dll: its vexlo_* exports differ from the C header's Qt-free names: $(diff <(qt_free_c_names) - <<<"$c_names" | grep '^[<>]' | tr '\n' ' ')"
  for wanted in 'VEXLOUtils::LINEFEATURE::convertToVEXLOR_FEATURE(VEXLOR_FEATURE*) const' \
                'VEXLOUtils::PATCHFEATURE::convertToVEXLOR_FEATURE(VEXLOR_FEATURE*) const'; do
    grep -qxF "$wanted" <<<"$names" || die "$dll does not export $wanted"
  done
  # The .def file beside the DLL, for MSVC's lib, lists the same plain C names.
  local def=${dll%.dll}.def
  [ "$(sed -nE 's/^[[:space:]]*(vexlo_[a-z0-9_]+)[[:space:]].*/\1/p' "$def" | sort -u)" = "$c_names" ] \
    || die "$def does not list the DLL's vexlo_* exports as they are"
  echo "$arch: $(wc -l <<<"$names") exports, the C++ classes' and $(wc -l <<<"$c_names") undecorated vexlo_* names (in $(basename "$def") too)"
}

# A program object's references to the library go through the import table (__imp_ symbols,
# from dllimport), not through MinGW's automatic import of plain symbols: the C++ names of
# the test programs, and the C host's vexlo_* calls (with i686's leading underscore).
#   check_imports <arch> <object> <symbol pattern> <what>
check_imports() {
  local arch=$1 object=$2 pattern=$3 what=$4 undefined imported plain
  undefined=$("$arch-w64-mingw32-nm" -u "$object")
  imported=$(grep -c "__imp_$pattern" <<<"$undefined" || true)
  plain=$(grep -v '__imp_' <<<"$undefined" | grep -c "\b$pattern" || true)
  [ "$imported" -gt 0 ] || die "$object imports no $what through dllimport"
  [ "$plain" -eq 0 ] || die "$object references $plain $what without dllimport"
}

# The C host's transcript, carriage returns of the Windows console aside, is the Qt-free part
# of the one every Linux host writes.
check_transcript() {
  local arch=$1 log=$2 host
  host=$(basename "$log" .log)
  tr -d '\r' <"$log" | diff -u tests/hosts/expected/qt-free.txt - >&2 \
    || die "$arch: $host: the C host's transcript differs from tests/hosts/expected/qt-free.txt (above)"
  echo "$arch: $host: the C host's transcript as on Linux ($(wc -l <"$log") lines)"
}

# Runs one test program under Wine; it must pass and have run at least one test.
check_output() {
  local log=$1
  grep -q '^\[  PASSED  \] [1-9][0-9]* tests\?\.' "$log" && ! grep -q '^\[  FAILED  \]' "$log"
}

for arch in "$@"; do
  case "$arch" in x86_64|i686) ;; *) die "unknown architecture $arch" ;; esac
  build=build/mingw-$arch
  cmake -S tests/features-only -B "$build" --toolchain "$PWD/cmake/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build"
  bin=$build/bin
  check_exports "$arch" "$bin/libVEXLOUtils.dll"
  while IFS= read -r object; do
    check_imports "$arch" "$object" '_*ZN[K]*10VEXLOUtils' 'VEXLOUtils:: symbols'
  done < <(find "$build/CMakeFiles/features_test.dir" "$build/CMakeFiles/records_test.dir" -name '*.cpp.obj')
  check_imports "$arch" "$(find "$build/CMakeFiles/host_cases.dir" -name '*.c.obj')" '_\?vexlo_' 'vexlo_* calls'

  # The compiler's runtime DLLs beside the programs, where Windows looks first.
  for runtime in libstdc++-6.dll libwinpthread-1.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll; do
    file=$("$arch-w64-mingw32-g++-posix" -print-file-name="$runtime")
    [ -f "$file" ] && cp "$file" "$bin/"
  done

  tests=(features_test records_test)
  if [ "$arch" = x86_64 ]; then
    export WINEPREFIX=$PWD/$build/wineprefix WINEARCH=win64
    for t in "${tests[@]}"; do
      env "${wine_env[@]}" wine "$bin/$t.exe" --gtest_brief=1 >"$build/$t.log" 2>"$build/$t.wine.log" \
        && check_output "$build/$t.log" || { cat "$build/$t.log" "$build/$t.wine.log" >&2; die "$arch: $t failed"; }
      echo "$arch: $t: $(grep '^\[  PASSED  \]' "$build/$t.log")"
    done
    env "${wine_env[@]}" wine "$bin/host_cases.exe" >"$build/host_cases.log" 2>"$build/host_cases.wine.log" \
      || { cat "$build/host_cases.wine.log" >&2; die "$arch: host_cases failed"; }
    check_transcript "$arch" "$build/host_cases.log"
    wineserver -k 2>/dev/null || true
    unset WINEPREFIX WINEARCH
  else
    if [ ! -x "$wine_root/usr/lib/wine/wine" ]; then
      scripts/fresh-root.sh create "$wine_root" i386 wine wine32
    fi
    rm -rf "$wine_root/vexlo"
    mkdir -p "$wine_root/vexlo"
    cp "$bin"/*.exe "$bin"/*.dll "$wine_root/vexlo/"
    status=0
    scripts/fresh-root.sh run "$wine_root" env "${wine_env[@]}" \
      WINEPREFIX=/vexlo/wineprefix WINEARCH=win32 sh -c '
        cd /vexlo
        status=0
        for t in "$@"; do
          wine "$t.exe" --gtest_brief=1 >"$t.log" 2>"$t.wine.log" || status=1
        done
        wine host_cases.exe >host_cases.log 2>host_cases.wine.log || status=1
        wine host_cases_stdcall.exe >host_cases_stdcall.log 2>host_cases_stdcall.wine.log || status=1
        wineserver -k 2>/dev/null || true
        exit $status' i686-tests "${tests[@]}" || status=$?
    for t in "${tests[@]}"; do
      log=$wine_root/vexlo/$t.log
      [ "$status" -eq 0 ] && check_output "$log" \
        || { cat "$log" "$wine_root/vexlo/$t.wine.log" >&2; die "$arch: $t failed"; }
      echo "$arch: $t: $(grep '^\[  PASSED  \]' "$log")"
    done
    [ "$status" -eq 0 ] || { cat "$wine_root"/vexlo/host_cases*.wine.log >&2; die "$arch: host_cases failed"; }
    check_transcript "$arch" "$wine_root/vexlo/host_cases.log"
    # The host built with __stdcall as its default convention (-mrtd, as MSVC's /Gz), which
    # the header's VEXLO_CALL overrides for every call.
    check_transcript "$arch" "$wine_root/vexlo/host_cases_stdcall.log"
  fi
done
