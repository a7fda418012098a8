#!/usr/bin/env bash
# The test programs of the Linux build again as nobody, where root's right to
# write anywhere hides what a user meets: permissions, read-only targets,
# links, FIFOs, long paths and signals. They run from a copy that nobody owns
# (the settings files beside the executables included), with the tool, the
# README, the guide and the examples copied beside them. The memory budgets and the
# large designs, which know no users, ran once already.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/default
[ -x "$build/bin/schiffli" ] || { cmake --preset default && cmake --build --preset default -j "$(nproc)"; }
[ "$(id -u)" -eq 0 ] || { echo "not root: the suite ran as this user already"; exit 0; }
user=65534

# In /tmp, whatever TMPDIR says: nobody must reach it.
work=$(mktemp -d /tmp/schiffli-unprivileged.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/source" "$work/tmp"
cp -a "$build/bin" "$work/bin"
rm -rf "$work/bin/inifiles"
cp -a README.md docs examples "$work/source/"
programs=()
for program in "$build"/tests/*/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  folder=$(basename "$(dirname "$program")")
  mkdir -p "$work/tests/$folder"
  cp "$program" "$(dirname "$program")/schiffli-build-tree" "$work/tests/$folder/"
  programs+=("$folder/$(basename "$program")")
done
cp "$build"/bin/libschiffli.so* "$work/tests/api/" 2>/dev/null || true
chown -R "$user:$user" "$work"
chmod 755 "$work"

# Side by side, each with its own log; a failure shows its log.
pids=()
for program in "${programs[@]}"; do
  (cd "$work/tests/$(dirname "$program")" &&
    setpriv --reuid="$user" --regid="$user" --clear-groups \
      env TMPDIR="$work/tmp" LD_LIBRARY_PATH="$PWD" SCHIFFLI_TOOL_PATH="$work/bin/schiffli" \
      SCHIFFLI_SOURCE_DIR="$work/source" GTEST_FILTER='-MemoryBudgetTest.*:*LargeDesign*' \
      "./$(basename "$program")" >"$work/$(dirname "$program").log" 2>&1) &
  pids+=($!)
done
passed=0
failed=0
for i in "${!programs[@]}"; do
  log=$work/$(dirname "${programs[i]}").log
  if wait "${pids[i]}"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED as nobody: ${programs[i]}"
    grep -E '^\[  FAILED  \]|Failure|error' "$log" | head -40 || tail -20 "$log"
  fi
done
echo "unprivileged: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
