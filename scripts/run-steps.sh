#!/usr/bin/env bash
# Runs the test steps of `make test` in lanes side by side: the steps of one lane one after
# another, every lane at once. A lane holds the steps that share a build tree, so no two
# steps build one tree at the same time, while one lane's downloads, links, serial tests and
# single-threaded tools leave the cores to another's compiles. A lane written "pool:N STEP
# ..." is N lanes that share its steps: each takes the next step not yet taken as soon as
# it is free, so that they end close together whatever each step takes (list the longest
# first). A lane that has run its own steps then takes steps from the pool too. A pool's
# step written STEP@EARLIER is taken only once EARLIER has passed (a step that uses the
# trees EARLIER's lane builds); until then the lanes take the steps after it.
#   scripts/run-steps.sh LOG_DIR "STEP STEP ..." ["pool:N STEP ..."] [-- MAKE_ARGUMENT...]
# Each step is `make STEP MAKE_ARGUMENT...` with its output in LOG_DIR/STEP.log; its time is
# printed when it ends. After a failure no lane starts another step; the steps running then
# end, and each failure is shown once: the last lines of its log and the log's path. Exits 0
# when every step passed. SKIPPED_STEPS counts steps left out before this script (a user's
# run leaves out those that need root); the closing line counts them as skipped.
set -uo pipefail
cd "$(dirname "$0")/.."

logs=${1:?usage: $0 LOG_DIR "STEP ..." ... [-- MAKE_ARGUMENT...]}
shift
lanes=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  lanes+=("$1")
  shift
done
[ "${1:-}" = -- ] && shift
make_arguments=("$@")

mkdir -p "$logs"
logs=$(cd "$logs" && pwd)
results=$logs/results
rm -f "$results" "$logs"/*.log "$logs"/.times.* "$logs"/.queue*
touch "$results"
TAIL_LINES=${TAIL_LINES:-60}

# One line per result in $results, written in one append, so lanes never interleave within one.
note() { printf '%s\n' "$1" >>"$results"; }

# Sets `children` to the processor time, user and system, of the lane's finished children in
# whole seconds: the second line of `times` ("1m2.345s 0m0.678s"). `times` must run in the
# lane's own shell (a command substitution would report its own children), so it goes
# through a file.
children_seconds() {
  times >"$logs/.times.$lane_id"
  children=$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) { split($i, part, /[ms]/); total += part[1] * 60 + part[2] }
    printf "%d", total
  }' "$logs/.times.$lane_id")
}

# next_step QUEUE: takes the first step of the queue file whose earlier step, if it names
# one, has passed, under a lock that the lanes sharing it take in turn, and prints it; prints
# "wait" when no step in the queue may start yet, and nothing when the queue is empty.
next_step() {
  local queue=$1
  (
    flock 9
    [ -s "$queue" ] || exit 0
    awk -v results="$results" -v taken="$queue.taken" '
      BEGIN { while ((getline line < results) > 0) { split(line, f, " "); if (f[1] == "passed") passed[f[2]] = 1 } }
      {
        n = index($0, "@")
        if (!found && (n == 0 || (substr($0, n + 1) in passed))) {
          found = 1; print (n == 0 ? $0 : substr($0, 1, n - 1)) > taken; next
        }
        print
      }
      END { if (!found) print "wait" > taken }' "$queue" >"$queue.rest"
    mv "$queue.rest" "$queue"
    cat "$queue.taken"
  ) 9>>"$queue.lock"
}

# run_lane STEPS [QUEUE] | run_lane --queue QUEUE: the steps in turn, then those it takes
# from QUEUE if given, or those it takes from QUEUE alone.
run_lane() {
  local step started seconds cpu status children lane_id=$BASHPID queue= steps=()
  if [ "$1" = --queue ]; then
    queue=$2
  else
    read -r -a steps <<<"$1"
    queue=${2:-}
  fi
  while :; do
    grep -q '^failed ' "$results" && return 0
    if [ ${#steps[@]} -gt 0 ]; then
      step=${steps[0]}
      steps=("${steps[@]:1}")
    elif [ -n "$queue" ]; then
      step=$(next_step "$queue")
      if [ "$step" = wait ]; then
        sleep 2
        continue
      fi
    else
      step=
    fi
    [ -n "$step" ] || return 0
    started=$(date +%s)
    children_seconds
    cpu=$children
    status=0
    make --no-print-directory "$step" "${make_arguments[@]}" >"$logs/$step.log" 2>&1 </dev/null || status=$?
    seconds=$(( $(date +%s) - started ))
    children_seconds
    cpu=$(( children - cpu ))
    if [ "$status" -eq 0 ]; then
      note "passed $step $seconds $cpu"
      echo "== $step passed in $seconds s ($cpu s of processor time)"
    else
      note "failed $step $seconds $cpu"
      printf '%s\n' "$(printf '== %s FAILED after %s s; the last %s lines of its log:\n' "$step" "$seconds" "$TAIL_LINES"
                       tail -n "$TAIL_LINES" "$logs/$step.log" | sed 's/^/  | /'
                       printf '== %s: the whole log is %s\n' "$step" "$logs/$step.log")"
      return 1
    fi
  done
}

# The lanes of their own steps, and the pool's size and steps.
own_lanes=()
pool_size=0
pool_steps=
for lane in "${lanes[@]}"; do
  if [[ "$lane" == pool:* ]]; then
    [ "$pool_size" -eq 0 ] || { echo "run-steps: one pool at most" >&2; exit 2; }
    read -r pool pool_steps <<<"$lane"
    pool_size=${pool#pool:}
  else
    own_lanes+=("$lane")
  fi
done
all_steps=$(printf '%s ' "${own_lanes[@]}" $pool_steps)
# Every earlier step a pool's step waits for is a step of this run, or the wait never ends.
names=" $(sed 's/@[^ ]*//g' <<<"$all_steps")"
for step in $pool_steps; do
  [[ "$step" != *@* || "$names" == *" ${step#*@} "* ]] \
    || { echo "run-steps: $step waits for ${step#*@}, which is no step of this run" >&2; exit 2; }
done
queue=
if [ "$pool_size" -gt 0 ]; then
  queue=$logs/.queue
  printf '%s\n' $pool_steps >"$queue"
fi

started=$(date +%s)
pids=()
for lane in "${own_lanes[@]}"; do
  run_lane "$lane" "$queue" &
  pids+=($!)
done
for _ in $(seq "$pool_size"); do
  run_lane --queue "$queue" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

passed=$(grep -c '^passed ' "$results")
failed=$(grep -c '^failed ' "$results")
not_run=$(( $(wc -w <<<"$all_steps") - passed - failed ))
echo "== all lanes ended after $(( $(date +%s) - started )) s; each step's time and processor time (s):"
sort -k3,3nr "$results" | awk '{ printf "  %-18s %5d %6d  %s\n", $2, $3, $4, $1 }'
if [ "$failed" -gt 0 ]; then
  echo "Failed: $(awk '$1 == "failed" { printf "%s ", $2 }' "$results")(logs in $logs)"
  echo "steps: $passed passed, $failed failed, $(( not_run + ${SKIPPED_STEPS:-0} )) skipped"
  exit 1
fi
if [ "${SKIPPED_STEPS:-0}" -gt 0 ]; then
  echo "steps: $passed passed, 0 failed, $SKIPPED_STEPS skipped"
else
  echo "steps: $passed passed, 0 failed"
fi
