#!/usr/bin/env bash
# The Windows DLL and schiffli.exe from the same sources (mingw-w64), the
# whole test suite run under the 64-bit wine loader, the DLL's export table,
# and the flower converted and drawn (SVG, PDF) by schiffli.exe and by the
# zip's copy of it, byte for byte as the Linux command makes them.
set -euo pipefail
scripts/install-deps --windows
jobs=$(nproc)
cmake --preset windows
cmake --build --preset windows -j "$jobs"

# A fresh wine prefix inside the build folder (the test preset points there);
# without the mono and gecko installers it is ready in seconds.
export WINEPREFIX=$PWD/build/windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
# Until the prefix is written whole: its services still starting fail a process start.
/usr/lib/wine/wineserver -w
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true' EXIT

ctest --preset windows -j "$jobs"
scripts/check-dll-exports build/windows/bin/schiffli.dll

# The Linux command, which stage 10 has built already when run in order.
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target schiffli_tool >/dev/null
linux=$PWD/build/default/bin/schiffli
zip=$(scripts/windows-zip | tail -n 1)
work=build/windows/same-output
rm -rf "$work"
mkdir -p "$work/linux" "$work/zip"
python3 -m zipfile -e "$zip" "$work/zip"
flower=$PWD/examples/flower.csv

# Each tool run in a folder of its own, on the same file names, so that the
# picture's title is the same.
same_as_linux() {
  local name=$1 exe=$2
  mkdir -p "$work/$name"
  (cd "$work/linux" && "$linux" convert "$flower" flower.t15 >/dev/null &&
     "$linux" render flower.t15 f.svg >/dev/null &&
     "$linux" render flower.t15 f.pdf >/dev/null)
  (cd "$work/$name" && /usr/lib/wine/wine64 "$exe" convert "$flower" flower.t15 >/dev/null &&
     /usr/lib/wine/wine64 "$exe" render flower.t15 f.svg >/dev/null &&
     /usr/lib/wine/wine64 "$exe" render flower.t15 f.pdf >/dev/null)
  for file in flower.t15 f.svg f.pdf; do
    if ! cmp "$work/linux/$file" "$work/$name/$file"; then
      echo "$name: $file differs from the Linux command's" >&2
      return 1
    fi
  done
  echo "$name: flower.t15, f.svg and f.pdf as the Linux command writes them"
}
same_as_linux build "$PWD/build/windows/bin/schiffli.exe"
same_as_linux zip "$(find "$PWD/$work/zip" -path '*/bin/schiffli.exe')"
