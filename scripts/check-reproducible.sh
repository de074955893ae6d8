#!/usr/bin/env bash
# Two clean builds of the same commit, from two source folders at different depths, in two
# build folders (one inside its source folder, one outside it) and installed into two
# prefixes, with the same SOURCE_DATE_EPOCH, must give byte-identical installed libraries.
# Then one checkout moves, and a host compiles against its build tree's headers.
#
# The sources are exports of the tracked files (scripts/export-tree.sh), so no untracked or
# ignored file in the working tree reaches the builds; uncommitted changes to tracked files
# are exported too.
# On a difference the script lists the sections that differ and the paths the libraries
# embed, which is where a difference has always come from so far.
set -euo pipefail
cd "$(dirname "$0")/.."

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766000000}
work=build/repro
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# side name, source folder, build folder, install prefix
sides=(
  "a $work/a/VEXLOUtils $work/a/VEXLOUtils/build $work/a/prefix"
  "b $work/b/some/deeper/checkout-of-vexlo $work/b/out/RelWithDebInfo $work/b/usr/local"
)

sources=()
for side in "${sides[@]}"; do
  read -r name source binary prefix <<<"$side"
  sources+=("$source")
done
scripts/export-tree.sh "${sources[@]}"

for side in "${sides[@]}"; do
  read -r name source binary prefix <<<"$side"
  cmake -S "$source" -B "$binary" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF >"$work/$name-configure.log"
  cmake --build "$binary" --target VEXLOUtils VEXLOData >"$work/$name-build.log"
  cmake --install "$binary" --prefix "$prefix" >/dev/null
done

# What a library says about where it was built: strings with a folder of either side, and
# the folders and files its debug information names.
embedded_paths() {
  local lib=$1
  strings -a "$lib" | grep -F -e "$work/a" -e "$work/b" || true
  readelf --debug-dump=info "$lib" 2>/dev/null | grep -E 'DW_AT_(comp_dir|name)' \
    | grep -F -e "$work/a" -e "$work/b" | sort -u || true
  readelf --debug-dump=line "$lib" 2>/dev/null | grep -F -e "$work/a" -e "$work/b" | sort -u || true
}

status=0
for lib in libVEXLOUtils.so libVEXLOData.so; do
  a=$(readlink -f "$work/a/prefix/lib/$lib")
  b=$(readlink -f "$work/b/usr/local/lib/$lib")
  if cmp -s "$a" "$b"; then
    echo "reproducible: $lib ($(sha256sum "$a" | cut -c1-16)), from two source and build folders"
    continue
  fi
  status=1
  echo "NOT reproducible: $lib differs between the two builds" >&2
  for section in $(readelf -W -S "$a" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p'); do
    if ! cmp -s <(readelf -W -x "$section" "$a" 2>/dev/null | tail -n +2) \
                <(readelf -W -x "$section" "$b" 2>/dev/null | tail -n +2); then
      echo "  section $section differs" >&2
    fi
  done
  echo "  build folders named in $lib:" >&2
  { embedded_paths "$a"; embedded_paths "$b"; } | sort -u | head -n 40 | sed 's/^/    /' >&2
done
[ $status -eq 0 ] || exit $status

# A host compiling against a build tree's headers keeps doing so after the checkout moves
# (side a, its build folder inside): the build tree's include root holds the headers
# themselves, not files that name the old place.
moved=$work/a/moved-checkout
mv "$work/a/VEXLOUtils" "$moved"
printf '#include <VEXLOUtils/VEXLOUtils.h>\nint main() { return 0; }\n' \
  | g++ -std=c++17 -fPIC -fsyntax-only -x c++ - -I"$moved/build/include" \
    -I"$moved/vexlodata/include" -I"$moved/build/vexlodata/include" $(pkg-config --cflags Qt5Core) \
  || { echo "the build tree's headers do not compile after the checkout moved" >&2; exit 1; }
echo "a moved checkout's build tree: its headers compile for a host"
rm -rf "$work"
