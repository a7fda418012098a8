#!/usr/bin/env bash
# Installs the Linux build into a scratch prefix and builds a host against it,
# once with the CMake package and once with pkg-config. Then what a user
# meets of each way the command ships: the installed tree (scripts/install),
# the Debian package unpacked and the Python wheel in a fresh environment
# (scripts/package) each run, show their manual page, complete in bash and
# convert the sample; and the settings come from the user's folder or the
# system's, and are never written beside the command or in the system's.
set -euo pipefail
work=build/install-check
rm -rf "$work"
prefix=$PWD/$work/prefix
cmake --install build/default --prefix "$prefix" >/dev/null
cmake -S tests/install -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
mkdir -p "$work/out"
"$work/cmake/consumer" "$work/out"

libdir=$(dirname "$(find "$prefix" -name 'libschiffli.so' | head -n 1)")
export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046
g++ -std=c++17 tests/install/consumer.cpp -o "$work/consumer-pc" $(pkg-config --cflags --libs schiffli)
LD_LIBRARY_PATH=$libdir "$work/consumer-pc" "$work/out"

version=$(sed -nE 's/^project\(schiffli VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
flower=$PWD/examples/flower.csv
fail() { echo "FAILED: $*" >&2; exit 1; }
home=$PWD/$work/home
mkdir -p "$home"
# Every run as a user whose settings live in a scratch home.
user() { env -u XDG_CONFIG_HOME -u SCHIFFLI_SETTINGS_FILE HOME="$home" "$@"; }

# The command of a tree ROOT (its bin/, share/): it runs, its manual page
# shows, bash completes it and it converts and draws the sample.
check_tree() {
  local root=$1 what=$2 scratch
  scratch=$(mktemp -d "$PWD/$work/run.XXXXXX")
  [ "$(user "$root/bin/schiffli" --version)" = "schiffli $version" ] || fail "$what: --version"
  MANWIDTH=80 man -l "$root/share/man/man1/schiffli.1" 2>"$scratch/man.err" >"$scratch/man.txt"
  [ ! -s "$scratch/man.err" ] || fail "$what: man -l: $(cat "$scratch/man.err")"
  grep -q 'schiffli convert \[OPTIONS\] IN OUT' "$scratch/man.txt" || fail "$what: no convert in the page"
  grep -q 'schiffli render \[OPTIONS\] FILE OUT' "$scratch/man.txt" || fail "$what: no render in the page"
  mkdir -p "$scratch/files/sub"
  touch "$scratch/files/a.t15" "$scratch/files/B.PAT" "$scratch/files/notes.txt"
  local got
  got=$(cd "$scratch/files" && bash -c '
    source "$1"
    COMP_WORDS=(schiffli con); COMP_CWORD=1; _schiffli; echo "${COMPREPLY[*]}"
    COMP_WORDS=(schiffli convert x.t15 ""); COMP_CWORD=3; _schiffli
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd" "
    COMP_WORDS=(schiffli render x.t15 --settings-file ""); COMP_CWORD=4; _schiffli
    echo "${COMPREPLY[*]}"' _ "$root/share/bash-completion/completions/schiffli")
  [ "$got" = $'convert\nB.PAT a.t15 sub\nsub' ] || fail "$what: bash completion gave: $got"
  if command -v zsh >/dev/null; then
    zsh -n "$root/share/zsh/vendor-completions/_schiffli" || fail "$what: zsh completion"
  fi
  (cd "$scratch" && user "$root/bin/schiffli" convert "$flower" flower.t15 >/dev/null &&
    user "$root/bin/schiffli" render flower.t15 flower.png >/dev/null) || fail "$what: convert"
  cmp -s "$scratch/flower.t15" "$PWD/$work/reference.t15" || fail "$what: other bytes than the build's"
  rm -rf "$scratch"
}

build/default/bin/schiffli convert "$flower" "$work/reference.t15" >/dev/null

# The tree scripts/install makes: the user's settings, nothing beside the command.
scripts/install "$PWD/$work/p" >/dev/null
out=$(user "$work/p/bin/schiffli" settings)
grep -qx "settings file: $home/.config/schiffli/t15.ini" <<<"$out" || fail "installed: $out"
[ -f "$home/.config/schiffli/t15.ini" ] || fail "installed: the user's file was not made"
[ "$(ls -A "$work/p/bin")" = schiffli ] || fail "installed: wrote beside the command: $(ls -A "$work/p/bin")"
check_tree "$PWD/$work/p" "installed tree"

# $XDG_CONFIG_HOME, then a file named in the environment, which is only read.
mkdir -p "$work/xdg/schiffli"
printf '[PARAMETERS]\nMAX_STITCH=70\n' >"$work/xdg/schiffli/t15.ini"
out=$(user env XDG_CONFIG_HOME="$PWD/$work/xdg" "$work/p/bin/schiffli" settings)
grep -qx "settings file: $PWD/$work/xdg/schiffli/t15.ini" <<<"$out" || fail "XDG_CONFIG_HOME: $out"
grep -qx 'MAX_STITCH = 70  (settings file)' <<<"$out" || fail "XDG_CONFIG_HOME value: $out"
out=$(user env SCHIFFLI_SETTINGS_FILE="$PWD/$work/xdg/schiffli/t15.ini" "$work/p/bin/schiffli" settings)
grep -qx '  named by SCHIFFLI_SETTINGS_FILE' <<<"$out" || fail "SCHIFFLI_SETTINGS_FILE: $out"
if user env SCHIFFLI_SETTINGS_FILE="$PWD/$work/none.ini" "$work/p/bin/schiffli" settings \
  2>"$work/err" >/dev/null; then fail "a missing SCHIFFLI_SETTINGS_FILE succeeded"; fi
grep -qx "schiffli: $PWD/$work/none.ini: no such file" "$work/err" || fail "$(cat "$work/err")"

# The system's file, read when the user has none and never written; only
# where this run may make /etc/schiffli and nobody has one.
if [ "$(id -u)" -eq 0 ] && [ ! -e /etc/schiffli ]; then
  trap 'rm -rf /etc/schiffli' EXIT
  mkdir /etc/schiffli
  printf '[PARAMETERS]\nMAX_STITCH=55\n' >/etc/schiffli/t15.ini
  rm -rf "$home/.config"
  out=$(user "$work/p/bin/schiffli" settings)
  grep -qx 'settings file: /etc/schiffli/t15.ini' <<<"$out" || fail "/etc: $out"
  grep -qx 'MAX_STITCH = 55  (settings file)' <<<"$out" || fail "/etc value: $out"
  (cd "$work" && user "$PWD/p/bin/schiffli" convert "$flower" etc.t15 >/dev/null)
  [ "$(ls -A /etc/schiffli)" = t15.ini ] && [ "$(cat /etc/schiffli/t15.ini)" = $'[PARAMETERS]\nMAX_STITCH=55' ] ||
    fail "/etc/schiffli was written"
  [ ! -e "$home/.config" ] || fail "the user's file was made beside the system's"
  rm -rf /etc/schiffli
  trap - EXIT
else
  echo "settings from /etc: not tried (needs root and no /etc/schiffli)"
fi

# The packages: the Debian package unpacked, the wheel in a fresh environment.
scripts/package >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "scripts/package"; }
deb=build/packages/schiffli_${version}_amd64.deb
wheel=$(ls build/packages/schiffli-"$version"-*.whl)
dpkg-deb -x "$deb" "$work/deb"
check_tree "$PWD/$work/deb/usr" "Debian package"
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-index --no-deps "$wheel"
(cd "$work" && user env XDG_CONFIG_HOME="$PWD/wheel-config" venv/bin/python -c '
import schiffli, sys
schiffli.write(schiffli.read(sys.argv[1]), "wheel.t15")
assert schiffli.__file__.startswith(sys.prefix), schiffli.__file__
' "$flower")
cmp -s "$work/wheel.t15" "$work/reference.t15" || fail "the wheel wrote other bytes"
[ -f "$work/wheel-config/schiffli/t15.ini" ] || fail "the wheel did not make the user's settings"
echo "installed tree, Debian package and wheel $version: checked"
