#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang's libFuzzer, under AddressSanitizer
# and UndefinedBehaviorSanitizer) into build-fuzz/ and runs them one after
# another, each from its seeds in fuzz/corpus/TARGET/:
#
#   scripts/fuzz.sh smoke [TARGET...]
#       a short run of each (the test command runs this): the seeds and a
#       few hundred mutations, seconds per target; nothing is kept
#   scripts/fuzz.sh [-r RUNS] [-t SECONDS] [TARGET...]
#       a long run of each: a million executions unless told otherwise
#       (-r 0 -t SECONDS: for that long only). What a run learns stays in
#       build-fuzz/corpus/TARGET/ and the next run starts from it.
#
# Targets: check finish variant_to_text region dialog_template rc html url
# command_line (all when none is named). A crash, a leak, undefined
# behaviour, a hang or a broken invariant fails the script; the input that
# caused it is kept in build-fuzz/crashes/TARGET/ and the log in
# build-fuzz/logs/TARGET.log. At the end a table gives each target's
# executions, seconds, corpus size and result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

all_targets=(check finish variant_to_text region dialog_template rc html url command_line)
smoke=0
runs=1000000
seconds=0
if [ "${1:-}" = smoke ]; then
  smoke=1
  runs=500
  shift
fi
while getopts "r:t:" option; do
  case $option in
    r) runs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    *) echo "usage: $0 smoke [TARGET...] | $0 [-r RUNS] [-t SECONDS] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

out=$PWD/build-fuzz
scripts/tinyxml-source.sh "$out/tinyxml"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang-14 CXX=clang++-14 cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVANE_FUZZ=ON \
  -DLORVANE_TESTS=OFF -DLORVANE_BENCH=OFF -DTINYXML_SOURCE_DIR="$out/tinyxml" "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

# The test command's settings are not the fuzzers': the targets let the
# stand-in refuse unsupported calls without aborting, and every report goes
# to the log. A leak is a failure; ASan's quarantine is kept small, as the
# targets free far more than they keep.
unset WINSIM_STRICT WINSIM_ACP http_proxy no_proxy
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64:malloc_context_size=10"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Scratch folders in memory where the machine has it: finish resets an
# installation for every input.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

mkdir -p "$out/logs"
summary=()
failed=0
for target in "${targets[@]}"; do
  crashes=$out/crashes/$target
  mkdir -p "$crashes"
  if [ "$smoke" = 1 ]; then
    corpus=$(mktemp -d -t "lorvane-fuzz-$target-XXXXXX")
  else
    corpus=$out/corpus/$target
    mkdir -p "$corpus"
  fi
  log=$out/logs/$target.log
  echo "=== $target"
  result=ok
  "$out/bin/fuzz_$target" -runs="$([ "$runs" = 0 ] && echo -1 || echo "$runs")" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$PWD/fuzz/corpus/$target" >"$log" 2>&1 || result=FAILED
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  elapsed=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  size=$(sed -n 's/^#[0-9]*[[:space:]]*DONE .* corp: \([0-9]*\)\/.*/\1/p' "$log" | tail -1)
  [ "$smoke" = 1 ] && rm -rf "$corpus"
  if [ "$result" != ok ]; then
    failed=1
    grep -E "ERROR:|runtime error:|SUMMARY:|Test unit written" "$log" || tail -20 "$log"
  fi
  summary+=("$(printf '%-16s %12s %8s %8s  %s' "$target" "${executions:--}" "${elapsed:--}" "${size:--}" "$result")")
done

echo
printf '%-16s %12s %8s %8s  %s\n' target executions seconds corpus result
printf '%s\n' "${summary[@]}"
exit $failed
