#!/usr/bin/env bash
# The Windows DLL from the same sources (mingw-w64), the whole test suite run
# under the 64-bit wine loader, and the DLL's export table.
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
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true' EXIT

ctest --preset windows -j "$jobs"
scripts/check-dll-exports build/windows/bin/schiffli.dll
