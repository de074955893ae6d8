#!/usr/bin/env bash
# Hosts built against an earlier release run unrebuilt against this build's libraries.
#
# The commit in abi/baseline-commit is the release whose ABI the baselines start from, and
# abi/old-host-commits names the later releases whose hosts must keep running too (one commit
# and its version a line): for each, its tree (git archive, so the checkout needs that commit
# in its history) is built and installed as a host gets it; the consumer host
# (tests/consumer), the example host and a host with a QObject subclass of Stage of its own
# (tests/old-hosts, from this tree) are built against that install, and then all run against the libraries of build/default
# (make test-unit's build) alone. The consumer and subclass hosts must say they are OK, and
# the example host must print what it prints against its own release, but for the build
# date and time.
#
# Each release's build is kept in build/old-hosts/<commit> and reused while the commit stays.
set -euo pipefail
cd "$(dirname "$0")/.."
unset LD_LIBRARY_PATH CMAKE_PREFIX_PATH PKG_CONFIG_PATH
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export LC_ALL=C

work=build/old-hosts
new=$work/current
mkdir -p "$work"

# The releases: the baseline's commit, then those of abi/old-host-commits.
releases=$(git rev-parse --verify "$(cat abi/baseline-commit)^{commit}")
if [ -f abi/old-host-commits ]; then
  while read -r commit _; do
    [ -n "$commit" ] && releases="$releases $(git rev-parse --verify "$commit^{commit}")"
  done < <(grep -v '^#' abi/old-host-commits)
fi
# Builds of releases no longer listed go.
for dir in "$work"/*/; do
  name=$(basename "$dir")
  [ "$name" = current ] || [[ " $releases " == *" $name "* ]] || rm -rf "$dir"
done

# Builds and installs the release <commit> into build/old-hosts/<commit>, with its hosts.
build_release() {
  local commit=$1 short old
  short=$(git rev-parse --short "$commit")
  old=$work/$commit
  if [ -f "$old/done" ]; then
    echo "== hosts built against $short (kept from an earlier run)"
    return
  fi
  echo "== hosts built against $short"
  rm -rf "$old"
  mkdir -p "$old/source"
  git archive --format=tar "$commit" | tar -x -C "$old/source"
  # No run paths into the release's folders: at run time only LD_LIBRARY_PATH says where the
  # libraries are, so the hosts cannot load the release's libraries by accident. The release
  # builds without a build type, which its interface does not depend on; the hosts build as
  # a host's release does.
  cmake -S "$old/source" -B "$old/build" -DCMAKE_SKIP_RPATH=ON \
    -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=ON >"$old/configure.log"
  cmake --build "$old/build" --target VEXLOUtils VEXLOData vexlo_example_host >"$old/build.log"
  cmake --install "$old/build" --prefix "$old/prefix" >/dev/null
  cmake -S "$old/source/tests/consumer" -B "$old/consumer" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SKIP_RPATH=ON -DCMAKE_PREFIX_PATH="$(pwd)/$old/prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$old/consumer-configure.log"
  cmake --build "$old/consumer" --target consumer_host >"$old/consumer-build.log"
  cmake -S tests/old-hosts -B "$old/subclass" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SKIP_RPATH=ON -DCMAKE_PREFIX_PATH="$(pwd)/$old/prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$old/subclass-configure.log"
  cmake --build "$old/subclass" >"$old/subclass-build.log"
  touch "$old/done"
}
for commit in $releases; do
  build_release "$commit"
done

rm -rf "$new"
cmake --install build/default --prefix "$new" >/dev/null

# Runs a host with the libraries of one prefix, after checking that it loads those.
run_with() {
  local lib=$1 host=$2 loaded
  loaded=$(LD_LIBRARY_PATH="$lib" ldd "$host" | grep -E 'lib(VEXLOUtils|VEXLOData)\.so')
  if echo "$loaded" | grep -v -F "$lib/" >/dev/null; then
    echo "$host does not load the libraries of $lib:" >&2
    echo "$loaded" >&2
    return 1
  fi
  LD_LIBRARY_PATH="$lib" "$host"
}

status=0
# Runs the hosts of the release <commit> against this build, and compares the virtual tables.
check_release() {
  local commit=$1 short old lib changed host name output expected actual
  short=$(git rev-parse --short "$commit")
  old=$work/$commit
  # Reimplementing only virtuals a base already declares keeps every virtual table's size
  # (abidiff lists such reimplementations as additions, with a note about new entries).
  vtables() { nm -D -S -C --defined-only "$1" | sed -n 's/^[0-9a-f]* \([0-9a-f]*\) V vtable for \(.*\)$/\2 \1/p' | sort; }
  for lib in VEXLOUtils VEXLOData; do
    changed=$(join <(vtables "$old/prefix/lib/lib$lib.so") <(vtables "$new/lib/lib$lib.so") | awk '$2 != $3')
    if [ -n "$changed" ]; then
      echo "virtual tables of lib$lib.so that changed size (class, old size, new size):" >&2
      echo "$changed" >&2
      status=1
    else
      echo "virtual tables of lib$lib.so: the sizes of $short"
    fi
  done
  for host in consumer/consumer_host subclass/subclass_host; do
    name=$(basename "$host" _host)
    output=$(run_with "$(pwd)/$new/lib" "$old/$host" 2>&1) || status=1
    echo "$name host of $short against this build: $output"
    [ "$output" = "$name host: OK" ] || status=1
  done

  # The library's build date and time are the only lines that differ between two builds.
  without_build_time() { grep -v '^  library built '; }
  expected=$(run_with "$(pwd)/$old/prefix/lib" "$old/build/examples/vexlo_example_host" 2>&1 | without_build_time)
  actual=$(run_with "$(pwd)/$new/lib" "$old/build/examples/vexlo_example_host" 2>&1 | without_build_time) || status=1
  if [ "$expected" = "$actual" ]; then
    echo "example host of $short against this build: same output as against its own release"
  else
    echo "example host of $short prints otherwise against this build:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    status=1
  fi
}
for commit in $releases; do
  check_release "$commit"
done
exit $status
