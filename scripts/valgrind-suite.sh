#!/usr/bin/env bash
# Runs test executables under valgrind memcheck; any memory error, or any definite or
# indirect leak, fails the run.
#   scripts/valgrind-suite.sh <build dir> <test executable under <build dir>/tests>...
# (an executable in a folder of its own there, as tests/hosts/host_cases, is found by name).
#
# The test executables carry their own malloc and operator new (the heap fault injector,
# tests/support/AllocationFaults.cpp), which hand every block on to libc's malloc.
# By default valgrind replaces the allocation functions of the executable too, which would
# switch the injector off (the fault tests would then see no allocation at all), so
# --soname-synonyms=somalloc=nouserintercepts limits valgrind to those of the system
# libraries. Every block still comes from valgrind's allocator, through libc's malloc, and
# is checked as usual; only a mismatch of new[] and free goes unseen, since the injector
# serves both kinds from malloc.
set -euo pipefail

build=${1:?usage: $0 <build dir> <test>...}
shift
[ $# -gt 0 ] || { echo "usage: $0 <build dir> <test>..." >&2; exit 2; }
logs="$build/valgrind"
mkdir -p "$logs"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# memcheck runs a program on one thread at a time: as many programs run at once as there are
# cores (VALGRIND_JOBS), each with its own logs; the results are shown in the order given.
jobs=${VALGRIND_JOBS:-$(nproc)}
# What Qt's GUI start-up keeps for the process's life, for the tests with a QApplication.
suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/support/valgrind-qt-gui.supp

check() {
  local test=$1 program start result seconds summary faults
  program=$build/tests/$test
  [ -x "$program" ] || program=$(find "$build/tests" -mindepth 2 -maxdepth 2 -type f -name "$test" -perm -u+x | head -n 1)
  start=$(date +%s)
  if valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
       --show-leak-kinds=definite,indirect --num-callers=30 \
       --soname-synonyms=somalloc=nouserintercepts --suppressions="$suppressions" \
       --log-file="$logs/$test.memcheck.log" \
       "${program:-$build/tests/$test}" --gtest_brief=1 >"$logs/$test.out" 2>&1; then
    result=0
  else
    result=$?
  fi
  seconds=$(( $(date +%s) - start ))
  summary=$(grep -E '^\[  (PASSED|FAILED)  \]' "$logs/$test.out" | head -n 1 || true)
  faults=$(awk '/^\[ faults   \]/ { sum += $4 } END { print sum + 0 }' "$logs/$test.out")
  if [ "$result" -eq 0 ]; then
    echo "valgrind $test: no errors, no leaks (${seconds}s; $summary; $faults allocation failure points tried)" \
      >"$logs/$test.result"
  else
    {
      cat "$logs/$test.out" "$logs/$test.memcheck.log"
      if [ "$result" -eq 99 ]; then
        echo "valgrind $test: memcheck found errors or leaks (see $logs/$test.memcheck.log)"
      else
        echo "valgrind $test: the tests failed (exit $result)"
      fi
    } >"$logs/$test.result"
  fi
  return "$result"
}

running=0
for test in "$@"; do
  rm -f "$logs/$test.result"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  check "$test" &
  running=$((running + 1))
done
wait

status=0
for test in "$@"; do
  if [ -f "$logs/$test.result" ] && grep -q "^valgrind $test: no errors, no leaks" "$logs/$test.result"; then
    cat "$logs/$test.result"
  else
    status=1
    cat "$logs/$test.result" >&2 2>/dev/null || echo "valgrind $test: no result" >&2
  fi
done
exit $status
