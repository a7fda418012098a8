#!/usr/bin/env bash
# Every command on inputs made to hurt a reader (tests/hostile/, and larger or
# stranger ones made here: /dev/zero, a FIFO nobody writes, a folder, a line
# and a nesting too long, a million empty needle patterns, a profile of
# unknown keys), each under a memory and a time cap: a crash, a hang, or an
# abort for lack of memory fails the stage. JSON is read as needle patterns
# and as a machine profile too; a clear "not enough memory" line is a sound
# failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=build/default/bin/schiffli
[ -x "$tool" ] || { cmake --preset default && cmake --build --preset default -j "$(nproc)"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/hostile/* "$work/"
python3 - "$work" <<'PY'
import sys, os
d = sys.argv[1]
open(os.path.join(d, 'deep.json'), 'w').write('[' * 200000)
open(os.path.join(d, 'empty-patterns.json'), 'w').write('{"patterns": [' + '{},' * 1000000 + '{}]}')
open(os.path.join(d, 'many-keys.json'), 'w').write(
    '{' + ','.join('"k%d": 1' % i for i in range(200000)) + '}')
open(os.path.join(d, 'long-field.csv'), 'w').write(
    'type,x,y,color,code,arg1,arg2\n0,' + '9' * 300000 + ',0,0,0,0,0\n')
PY
for ext in t15 pat dst csv json; do ln -s /dev/zero "$work/zero.$ext"; done
mkfifo "$work/fifo.pat"
mkdir "$work/folder.t15"

failed=0
runs=0
run() {
  local status=0
  runs=$((runs + 1))
  (cd "$work" && ulimit -v 1048576 && timeout 20 "$OLDPWD/$tool" "$@" >out.txt 2>err.txt) ||
    status=$?
  if [ "$status" -gt 1 ] || grep -q -e bad_alloc -e 'out of memory' -e terminate "$work/err.txt" ||
    grep -q -P '[\x00-\x08\x0b-\x1f\x7f]' "$work/err.txt" "$work/out.txt"; then
    echo "FAILED (exit $status): schiffli $*: $(head -c 300 "$work/err.txt")"
    failed=1
  fi
}
for input in $(cd "$work" && ls -A | grep -v -e '^err.txt$' -e '^out\.'); do
  for command in info check dump; do run "$command" "$input"; done
  run convert "$input" out.csv
  run convert "$input" out.t15 --strict
  run edit "$input" out.pat --rotate 30 --merge "$input"
  run render "$input" out.svg
  run batch "$input" --to pat --out out.batch
  case "$input" in
    *.json)
      run convert "$input" out.npf
      run info escape.csv --machine "$input"
      ;;
  esac
  rm -rf "$work"/out.*
done
echo "hostile inputs: $runs runs under 1 GB and 20 s each"
exit $failed
