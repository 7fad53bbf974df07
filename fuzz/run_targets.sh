#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time, each on a scratch copy
# of its seed corpus (the committed seeds stay as they are), and fails on any
# crash, hang, leak or sanitizer report. Prints the executions per target.
#   fuzz/run_targets.sh BUILD_DIR SECONDS_PER_TARGET [PARALLEL_TARGETS]
# FUZZ_SEED fixes libFuzzer's random seed: the same inputs every run, so that a
# busy machine only runs fewer of them and a result never depends on chance.
# A unit that takes 30 s is a hang even on a machine busy with other work.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
parallel=${3:-2}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus

run_target() {
  local name=$1
  # libFuzzer adds what it finds to the first folder: start it empty every run.
  rm -rf "$build/work/$name"
  mkdir -p "$build/work/$name" "$build/artifacts"
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$name" ${FUZZ_SEED:+-seed=$FUZZ_SEED} -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$build/work/$name" "$seeds/$name" >"$build/logs/$name.log" 2>&1
}
export -f run_target
export build seconds seeds FUZZ_SEED

mkdir -p "$build/logs"
targets=$(cd "$seeds" && ls -d -- */ | tr -d /)
printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'run_target {}'
failed=0
for name in $targets; do
  log=$build/logs/$name.log
  if grep -q '^Done [0-9]* runs' "$log" && ! grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error|broken:' "$log"; then
    printf '%-16s %s\n' "$name" "$(grep -o '^Done [0-9]* runs in [0-9]* second(s)' "$log")"
  else
    failed=1
    printf '%-16s FAILED, log %s\n' "$name" "$log"
    grep -E -A25 'ERROR:|runtime error|broken:' "$log" | head -60
  fi
done
exit $failed
