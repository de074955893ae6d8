#!/usr/bin/env bash
# The build stamp of VersionData follows every link of the library. Checked with the build
# system itself, in a copy of the sources under build/stamp (the header touched below is the
# copy's, so no other build folder is disturbed), by info_test's stamp tests:
#   1. configured with one SOURCE_DATE_EPOCH and built with another: the stamp is the one
#      of the build, in UTC;
#   2. built again with nothing changed: the library is not linked again;
#   3. built with another SOURCE_DATE_EPOCH and nothing else changed: linked anew, and the
#      stamp is the new instant;
#   4. built without SOURCE_DATE_EPOCH: the stamp is the local time of that build;
#   5. a header of VEXLOData that the stage sources include touched: linked anew, and the
#      stamp is the local time of this later build;
#   6. reconfigured with another linker flag: linked anew, and the stamp is the local time of
#      that build;
#   7. the compiler given as CXX with an argument it must receive (a wrapper of g++ that
#      fails without it): the library, its stamp among its objects, builds and links.
# Each case runs with Unix Makefiles and with Ninja, which order the stamp's steps differently.
set -euo pipefail
cd "$(dirname "$0")/.."

configure_epoch=1000000000 # Sep  9 2001 01:46:40 UTC
first_epoch=1765000000     # Dec  6 2025 05:46:40 UTC
second_epoch=1931537367    # Mar 17 2031 18:09:27 UTC: every field differs from the first

work=build/stamp
src=$work/src
rm -rf "$work"
mkdir -p "$src"
work=$(cd "$work" && pwd)
tar -cf - --exclude=./build --exclude=./.git . | tar -xf - -C "$src"

fail() { echo "build stamp ($generator): $*" >&2; exit 1; }
build() {
  cmake --build "$bld" --target info_test >"$log" 2>&1 || { cat "$log" >&2; fail "the build failed"; }
}
linked() { stat -c '%i %y' "$(readlink -f "$bld/src/libVEXLOUtils.so")"; }
# stamp_test <test name> <VAR=value>...: the test must run and pass, not skip.
stamp_test() {
  local name=$1 output
  shift
  output=$(env "$@" QT_QPA_PLATFORM=offscreen "$bld/tests/info_test" --gtest_filter="BuildStamp.$name") \
    || { echo "$output" >&2; fail "BuildStamp.$name failed ($*)"; }
  grep -q "^\[       OK \] BuildStamp.$name " <<<"$output" || { echo "$output" >&2; fail "BuildStamp.$name did not run"; }
  echo "  BuildStamp.$name passed ($*)"
}

# A compiler that takes --witness=<file> as its first argument, notes each command line in
# that file and runs g++ with the rest; called without it, it fails.
witness_compiler=$work/witness-g++
cat >"$witness_compiler" <<'COMPILER'
#!/bin/sh
case "$1" in
  --witness=*) witness=${1#--witness=}; shift ;;
  *) echo "witness-g++: called without --witness=<file>: $*" >&2; exit 1 ;;
esac
printf '%s\n' "$*" >>"$witness"
exec g++ "$@"
COMPILER
chmod +x "$witness_compiler"

generator=
for generator in "Unix Makefiles" Ninja; do
  echo "=== $generator"
  bld=$work/build-${generator// /-}
  log=$bld.log
  echo "== configured with SOURCE_DATE_EPOCH=$configure_epoch, built with $first_epoch"
  SOURCE_DATE_EPOCH=$configure_epoch cmake -G "$generator" -S "$src" -B "$bld" -DVEXLOUTILS_BUILD_EXAMPLES=OFF >"$log" 2>&1 \
    || { cat "$log" >&2; fail "configuring failed"; }
  SOURCE_DATE_EPOCH=$first_epoch build
  VEXLOTEST_STAMP_EPOCH=$first_epoch QT_QPA_PLATFORM=offscreen "$bld/tests/info_test" --gtest_brief=1
  stamp_test IsTheSourceDateEpochInUtc VEXLOTEST_STAMP_EPOCH=$first_epoch

  echo "== built again with nothing changed"
  before=$(linked)
  SOURCE_DATE_EPOCH=$first_epoch build
  [ "$(linked)" = "$before" ] || fail "a build with nothing changed linked the library again"
  echo "  not linked again"

  echo "== built with SOURCE_DATE_EPOCH=$second_epoch, nothing else changed"
  SOURCE_DATE_EPOCH=$second_epoch build
  [ "$(linked)" != "$before" ] || fail "another SOURCE_DATE_EPOCH did not link the library anew"
  stamp_test IsTheSourceDateEpochInUtc VEXLOTEST_STAMP_EPOCH=$second_epoch

  echo "== built without SOURCE_DATE_EPOCH"
  before=$(linked)
  start=$(date +%s)
  (unset SOURCE_DATE_EPOCH; build)
  end=$(date +%s)
  [ "$(linked)" != "$before" ] || fail "dropping SOURCE_DATE_EPOCH did not link the library anew"
  stamp_test IsTheLocalTimeOfTheBuild VEXLOTEST_STAMP_NOT_BEFORE=$start VEXLOTEST_STAMP_NOT_AFTER=$end

  echo "== a header of VEXLOData touched, without SOURCE_DATE_EPOCH"
  # The stamp counts whole seconds: this build begins in a later second than the last one
  # ended, so a stamp kept from that build is before this one's start.
  while [ "$(date +%s)" -le "$end" ]; do sleep 0.05; done
  before=$(linked)
  start=$(date +%s)
  touch "$src/vexlodata/include/VEXLOData/CostProperty.h"
  (unset SOURCE_DATE_EPOCH; build)
  end=$(date +%s)
  [ "$(linked)" != "$before" ] || fail "touching CostProperty.h did not link the library anew"
  grep -q 'stages/Stage.cpp.o' "$log" || fail "touching CostProperty.h did not recompile the stage sources"
  stamp_test IsTheLocalTimeOfTheBuild VEXLOTEST_STAMP_NOT_BEFORE=$start VEXLOTEST_STAMP_NOT_AFTER=$end

  echo "== reconfigured with another linker flag, without SOURCE_DATE_EPOCH"
  while [ "$(date +%s)" -le "$end" ]; do sleep 0.05; done
  before=$(linked)
  start=$(date +%s)
  cmake -DCMAKE_SHARED_LINKER_FLAGS=-Wl,-O1 "$bld" >"$log" 2>&1 || { cat "$log" >&2; fail "reconfiguring failed"; }
  (unset SOURCE_DATE_EPOCH; build)
  end=$(date +%s)
  [ "$(linked)" != "$before" ] || fail "another linker flag did not link the library anew"
  stamp_test IsTheLocalTimeOfTheBuild VEXLOTEST_STAMP_NOT_BEFORE=$start VEXLOTEST_STAMP_NOT_AFTER=$end

  echo "== the compiler given as CXX=\"witness-g++ --witness=<file>\""
  wbld=$bld-witness
  witness=$wbld.witness
  CXX="$witness_compiler --witness=$witness" cmake -G "$generator" -S "$src" -B "$wbld" \
    -DVEXLOUTILS_BUILD_TESTS=OFF -DVEXLOUTILS_BUILD_EXAMPLES=OFF >"$log" 2>&1 \
    || { cat "$log" >&2; fail "configuring with the witness compiler failed"; }
  cmake --build "$wbld" --target VEXLOUtils >"$log" 2>&1 \
    || { cat "$log" >&2; fail "the library did not build with the witness compiler"; }
  grep -q -- '-c [^ ]*/build_stamp\.cpp$' "$witness" || fail "the stamp was not compiled by the witness compiler"
  nm -C "$wbld/src/libVEXLOUtils.so" | grep ' VEXLOUtils::detail::buildDate$' >/dev/null \
    || fail "the library linked with the witness compiler holds no stamp"
  echo "  built and linked, the stamp compiled with the compiler's argument"
done
echo "build stamp: follows every link"
