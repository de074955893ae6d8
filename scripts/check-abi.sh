#!/usr/bin/env bash
# Compares the ABI of the installed libraries (exported symbols and the layouts of the types
# their public headers declare) with the baseline kept in abi/: both flavours of VEXLOUtils,
# the Qt 5 one from the default preset's build, the Qt 6 one from the qt6 preset's, and
# VEXLOData (one library for both) from the default build.
#   scripts/check-abi.sh           fails on any difference, compatible or not, and says which
#                                  it is and what the version policy requires of it
#   scripts/check-abi.sh --update  writes the current ABI as the new baseline
set -euo pipefail
cd "$(dirname "$0")/.."

work=build/abi
rm -rf "$work"
# baseline name, library, the build it comes from, its headers below the prefix. The C
# interface of each flavour has a baseline of its own: its vexlo_ names alone, with the types
# of its header and of the record header it includes.
libraries=(
  "VEXLOUtils VEXLOUtils build/default include/VEXLOUtils"
  "VEXLOData VEXLOData build/default include/VEXLOData"
  "VEXLOUtilsQt6 VEXLOUtilsQt6 build/qt6 include/VEXLOUtilsQt6/VEXLOUtils"
  "VEXLOUtils-C VEXLOUtils build/default include/VEXLOUtils"
  "VEXLOUtilsQt6-C VEXLOUtilsQt6 build/qt6 include/VEXLOUtilsQt6/VEXLOUtils"
)

# What the C interface's baselines leave out: every symbol without the interface's prefix.
c_only="$work/c-interface.suppr"
mkdir -p "$work"
cat >"$c_only" <<'SUPPRESSIONS'
[suppress_function]
  symbol_name_not_regexp = ^vexlo_
  drop = yes

[suppress_variable]
  symbol_name_not_regexp = ^vexlo_
  drop = yes
SUPPRESSIONS

# The SONAME an ABI file records, from its first line.
soname_of() { sed -n "1s/.* soname='\([^']*\)'.*/\1/p" "$1"; }

status=0
for entry in "${libraries[@]}"; do
  read -r lib library build headers <<<"$entry"
  prefix="$work/prefix-${build##*/}"
  [ -d "$prefix" ] || cmake --install "$build" --prefix "$prefix" >/dev/null
  current="$work/$lib.abi"
  header_dir="$prefix/$headers"
  filter=()
  if [ "${lib%-C}" != "$lib" ]; then
    header_dir="$work/headers-$lib"
    mkdir -p "$header_dir"
    cp "$prefix/$headers/vexlo_c.h" "$prefix/$headers/VEXLOR_FEATURE.h" "$header_dir/"
    filter=(--suppressions "$c_only")
  fi
  abidw --no-corpus-path --drop-private-types --headers-dir "$header_dir" "${filter[@]}" \
    --out-file "$current" "$prefix/lib/lib$library.so"
  if [ "${1:-}" = "--update" ]; then
    mkdir -p abi
    cp "$current" "abi/$lib.abi"
    echo "ABI baseline updated: abi/$lib.abi"
    continue
  fi
  if [ ! -f "abi/$lib.abi" ]; then
    echo "ABI of $lib: no baseline abi/$lib.abi; run 'make abi-baseline' and commit abi/." >&2
    status=1
    continue
  fi
  # The interface is compared with the SONAME of the baseline set to the current one, so
  # that the verdict says what changed in the interface itself; the SONAME is compared apart.
  baseline_soname=$(soname_of "abi/$lib.abi")
  current_soname=$(soname_of "$current")
  sed "1s/ soname='[^']*'/ soname='$current_soname'/" "abi/$lib.abi" >"$work/$lib.baseline.abi"
  set +e
  abidiff "$work/$lib.baseline.abi" "$current" >"$work/$lib.diff" 2>&1
  code=$?
  set -e
  # abidiff's exit status is a set of bits: 1 it failed, 2 usage error, 4 the ABI changed,
  # 8 the change is incompatible.
  moved=$([ "$baseline_soname" = "$current_soname" ] && echo no || echo yes)
  if [ $((code & 3)) -ne 0 ]; then
    echo "abidiff could not compare $lib (exit $code):" >&2
    cat "$work/$lib.diff" >&2
    status=1
    continue
  fi
  if [ $code -eq 0 ] && [ $moved = no ]; then
    echo "ABI unchanged: $lib ($current_soname)"
    continue
  fi
  status=1
  if [ $((code & 8)) -ne 0 ]; then
    echo "ABI of $lib: INCOMPATIBLE change against abi/$lib.abi:" >&2
  elif [ $((code & 4)) -ne 0 ]; then
    echo "ABI of $lib: compatible change (additions only) against abi/$lib.abi:" >&2
  else
    echo "ABI of $lib: interface unchanged against abi/$lib.abi." >&2
  fi
  [ $code -eq 0 ] || cat "$work/$lib.diff" >&2
  # What the version policy (README, "Versions") requires of this change.
  if [ $((code & 8)) -ne 0 ] && [ $moved = no ]; then
    echo "Policy: an incompatible change moves the SONAME's major number, and $lib is still" \
      "$current_soname. Raise the major of project(VERSION) in CMakeLists.txt (SOVERSION and" \
      "the package's SameMajorVersion follow it), then run 'make abi-baseline' and commit abi/" \
      "with the change." >&2
  elif [ $((code & 8)) -ne 0 ]; then
    echo "Policy: the SONAME moved from $baseline_soname to $current_soname with an incompatible" \
      "change, as required. Run 'make abi-baseline' and commit abi/ with the change." >&2
  elif [ $moved = yes ]; then
    echo "Policy: the SONAME moved from $baseline_soname to $current_soname, but the interface" \
      "changed compatibly or not at all; the major number moves only for an incompatible" \
      "change. Keep the major; the minor number moves for additions." >&2
  else
    echo "Policy: a compatible change keeps the SONAME ($current_soname); raise the minor of" \
      "project(VERSION) in CMakeLists.txt, then run 'make abi-baseline' and commit abi/ with" \
      "the change." >&2
  fi
done
exit $status
