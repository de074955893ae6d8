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
#      fails without it): the library, its stamp among its objects, builds and links. Each
#      tree is configured with that compiler, so the cases above also build through it.
# Each case runs with Unix Makefiles and with Ninja, which order the stamp's steps differently.
# Then, in the Unix Makefiles tree, on the days whose stamps differ in shape (the 1st and the
# 9th of a month, 29 February, the last half-minute of a year), the library is built with
# SOURCE_DATE_EPOCH at that instant and, under faketime, without it in each of three zones
# (UTC, UTC+14 and UTC-10: Pacific/Kiritimati and America/Adak, where that instant is
# another day and, at the year's end, another year); each time the stamp tests and the
# transcripts of the C, C# and Python hosts run in each zone at that instant.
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
  witness=$bld.witness
  echo "== configured with SOURCE_DATE_EPOCH=$configure_epoch and CXX=\"witness-g++ --witness=<file>\", built with $first_epoch"
  SOURCE_DATE_EPOCH=$configure_epoch CXX="$witness_compiler --witness=$witness" \
    cmake -G "$generator" -S "$src" -B "$bld" -DVEXLOUTILS_BUILD_EXAMPLES=OFF >"$log" 2>&1 \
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
  grep -q -- '-c [^ ]*/build_stamp\.cpp$' "$witness" || fail "the stamp was not compiled by the witness compiler"
  nm -C "$bld/src/libVEXLOUtils.so" | grep ' VEXLOUtils::detail::buildDate$' >/dev/null \
    || fail "the library linked with the witness compiler holds no stamp"
  echo "  built and linked, the stamp compiled with the compiler's argument"
done

# The instants, in UTC. In Adak the first is still 28 February and the last 31 December; in
# Kiritimati the second is already the 10th, the third 1 March and the last 1 January 2028.
dated=("2027-03-01 05:00:00" "2027-08-09 20:00:00" "2028-02-29 12:00:00" "2027-12-31 23:59:30")
zones=(UTC Pacific/Kiritimati America/Adak)
bld=$work/build-Unix-Makefiles
log=$bld.log
generator="Unix Makefiles, dated"
command -v faketime >/dev/null || fail "faketime is not installed (scripts/install-deps.sh test)"
for zone in "${zones[@]}"; do
  [ -f "/usr/share/zoneinfo/$zone" ] || fail "the zone $zone is not installed (tzdata)"
done
# The stamp tests and the transcript hosts: C, C# and, where the build has the Python package,
# Python.
dated_targets=(info_test host_cases host_cases_csharp)
dated_hosts=2
targets=$(cmake --build "$bld" --target help)
if grep -q '^\.\.\. vexlo_python_module$' <<<"$targets"; then
  dated_targets+=(vexlo_python_module)
  dated_hosts=3
fi
# dated_build [COMMAND...]: the stamp tests and the hosts built, through COMMAND if given.
dated_build() {
  "$@" cmake --build "$bld" --target "${dated_targets[@]}" >"$log" 2>&1 \
    || { cat "$log" >&2; fail "the build failed"; }
}
# dated_run <instant> <zone> <VAR=value>...: the stamp test the variables choose, and the
# hosts' transcripts, in that zone with the clock at that instant.
dated_run() {
  local epoch=$1 zone=$2 output
  shift 2
  if [ "$1" = "${1#VEXLOTEST_STAMP_EPOCH=}" ]; then
    stamp_test IsTheLocalTimeOfTheBuild TZ="$zone" "$@"
  else
    stamp_test IsTheSourceDateEpochInUtc TZ="$zone" "$@"
  fi
  output=$(cd "$bld" && TZ=$zone faketime "@$epoch" ctest -R '^host_cases' --output-on-failure 2>&1) \
    || { echo "$output" >&2; fail "the hosts' transcripts differ at @$epoch in $zone"; }
  grep -q "0 tests failed out of $dated_hosts\$" <<<"$output" || { echo "$output" >&2; fail "not all $dated_hosts hosts ran"; }
  echo "  the $dated_hosts hosts' transcripts passed (TZ=$zone, clock at @$epoch)"
}
for instant in "${dated[@]}"; do
  epoch=$(date -u -d "$instant UTC" +%s)
  echo "== $instant UTC: built with SOURCE_DATE_EPOCH=$epoch"
  SOURCE_DATE_EPOCH=$epoch dated_build
  for zone in "${zones[@]}"; do
    dated_run "$epoch" "$zone" VEXLOTEST_STAMP_EPOCH="$epoch"
  done
  for zone in "${zones[@]}"; do
    echo "== $instant UTC: built without SOURCE_DATE_EPOCH in $zone, the clock at that instant"
    # A new stamp source makes the build write the stamp anew and link the library.
    rm -f "$bld/src/build_stamp/build_stamp.cpp"
    start=$(date +%s)
    (unset SOURCE_DATE_EPOCH; export TZ=$zone; dated_build faketime "@$epoch")
    # What the build wrote with the faked clock (the library, CMake's own stamps) would stay
    # newer than anything a later build writes, which then would link nothing.
    find "$bld" -newermt "@$(( $(date +%s) + 1 ))" -exec touch -h -c {} +
    end=$(( epoch + $(date +%s) - start + 1 ))
    dated_run "$epoch" "$zone" VEXLOTEST_STAMP_NOT_BEFORE="$epoch" VEXLOTEST_STAMP_NOT_AFTER="$end"
  done
done
echo "build stamp: follows every link, and holds its form on every day in every zone"
