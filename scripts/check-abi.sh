#!/usr/bin/env bash
# Compares the ABI of the installed libraries (exported symbols and the layouts of the types
# their public headers declare) with the baseline kept in abi/.
#   scripts/check-abi.sh           fails on any difference, compatible or not
#   scripts/check-abi.sh --update  writes the current ABI as the new baseline
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/default
work=build/abi
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null

status=0
for lib in VEXLOUtils VEXLOData; do
  current="$work/$lib.abi"
  abidw --no-corpus-path --drop-private-types --headers-dir "$work/prefix/include/$lib" \
    --out-file "$current" "$work/prefix/lib/lib$lib.so"
  if [ "${1:-}" = "--update" ]; then
    mkdir -p abi
    cp "$current" "abi/$lib.abi"
    echo "ABI baseline updated: abi/$lib.abi"
    continue
  fi
  set +e
  abidiff "abi/$lib.abi" "$current" >"$work/$lib.diff" 2>&1
  code=$?
  set -e
  if [ $code -eq 0 ]; then
    echo "ABI unchanged: $lib"
  else
    # Bit 1: abidiff failed; bit 4: a change; bit 8: an incompatible change.
    echo "ABI of $lib differs from abi/$lib.abi (abidiff exit $code):" >&2
    cat "$work/$lib.diff" >&2
    echo "If the change is intended, run 'make abi-baseline' and commit abi/." >&2
    status=1
  fi
done
exit $status
