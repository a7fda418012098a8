#!/usr/bin/env bash
# Every fuzz harness for a bounded time, over a seed corpus that the project's
# own writers make and the inputs of earlier findings; any finding fails.
# SCHIFFLI_FUZZ_BUDGET is the wall time in seconds for all harnesses together.
set -euo pipefail
budget=${SCHIFFLI_FUZZ_BUDGET:-180}
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

bin=build/fuzz/fuzz
out=build/fuzz/run
rm -rf "$out"
mkdir -p "$out"
# A finding stops a harness before it can clean up its scratch files.
base=/dev/shm
[ -d "$base" ] || base=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$base/schiffli-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export SCHIFFLI_FUZZ_SCRATCH=$scratch
mapfile -t harnesses < <(cd "$bin" && ls fuzz_* | sort)
[ ${#harnesses[@]} -gt 0 ] || { echo "no fuzz harness was built"; exit 1; }

# Side by side, at most one per core, each for an equal share of the budget.
slots=$(nproc)
[ "$slots" -lt ${#harnesses[@]} ] || slots=${#harnesses[@]}
rounds=$(( (${#harnesses[@]} + slots - 1) / slots ))
seconds=$(( budget / rounds ))
[ "$seconds" -le 60 ] || seconds=60

run() {
  local name=${1#fuzz_}
  local corpus=$out/corpus/$name
  SCHIFFLI_FUZZ_SEEDS=$corpus "$bin/$1"
  local inputs=("$corpus")
  [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
  "$bin/$1" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/finding-$name-" "${inputs[@]}" >"$out/$name.log" 2>&1
}

status=0
for ((i = 0; i < ${#harnesses[@]}; i += slots)); do
  batch=("${harnesses[@]:i:slots}")
  pids=()
  for h in "${batch[@]}"; do
    run "$h" &
    pids+=($!)
  done
  for j in "${!batch[@]}"; do
    name=${batch[j]#fuzz_}
    ok=0
    wait "${pids[j]}" || ok=$?
    runs=$(grep -o 'number_of_executed_units: [0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || true)
    if [ "$ok" -eq 0 ]; then
      echo "$name: ${runs:-?} executions in $seconds s, no finding"
    else
      echo "$name: FINDING after ${runs:-?} executions (input kept as $out/finding-$name-*)"
      grep -E 'ERROR|property violated|SUMMARY|^    #[0-9]' "$out/$name.log" | head -40 || true
      status=1
    fi
  done
done
exit $status
