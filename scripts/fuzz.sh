#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ for as long as asked:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 600); the targets (default: all, named as in
# fuzz/CMakeLists.txt, e.g. translators) run side by side, one process each.
# Builds build-fuzz with clang first.  The inputs found are kept in
# build-fuzz/fuzz/corpus/TARGET and grow from run to run; a fault is kept in
# build-fuzz/fuzz/artifacts/TARGET-crash-* (or -oom-, -timeout-, -leak-)
# and its report in build-fuzz/fuzz/logs/TARGET.log.  Replay one with
#   build-fuzz/bin/fuzz_TARGET ARTIFACT
# Exit status 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: run scripts/install-deps.sh as root" >&2
  exit 2
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^suite_fuzz_target(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt)
fi
read -r -a flags < build-fuzz/fuzz/flags.txt
work=$PWD/build-fuzz/fuzz
mkdir -p "$work/logs" "$work/artifacts"

pids=()
for t in "${targets[@]}"; do
  [ -x "build-fuzz/bin/fuzz_$t" ] || { echo "no fuzz target $t" >&2; exit 2; }
  mkdir -p "$work/corpus/$t"
  echo "fuzzing $t for $seconds s (log: $work/logs/$t.log)"
  "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" "${flags[@]}" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$t-" "$work/corpus/$t" "fuzz/corpus/$t" > "$work/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for k in "${!pids[@]}"; do
  t=${targets[$k]}
  if wait "${pids[$k]}"; then
    echo "$t: $(grep -E '^stat::number_of_executed_units' "$work/logs/$t.log" | awk '{print $2}') inputs, no fault"
  else
    status=1
    echo "$t: FAULT, see $work/logs/$t.log"
    grep -E 'ERROR|SUMMARY|Test unit written' "$work/logs/$t.log" | head -5 | sed 's/^/  /'
  fi
done
exit $status
