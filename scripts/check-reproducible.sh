#!/usr/bin/env bash
# Two clean builds of the same sources with SOURCE_DATE_EPOCH set must give byte-identical
# installed libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766000000}
for side in a b; do
  dir=build/repro-$side
  rm -rf "$dir"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$dir"
  cmake --install "$dir" --prefix "$dir/prefix" >/dev/null
done

status=0
for lib in libVEXLOUtils.so libVEXLOData.so; do
  a=$(readlink -f build/repro-a/prefix/lib/$lib)
  b=$(readlink -f build/repro-b/prefix/lib/$lib)
  if cmp -s "$a" "$b"; then
    echo "reproducible: $lib ($(sha256sum "$a" | cut -c1-16))"
  else
    echo "NOT reproducible: $lib differs between two clean builds" >&2
    status=1
  fi
done
exit $status
