#!/usr/bin/env bash
# Installs the Linux build into a scratch prefix and builds a host against it,
# once with the CMake package and once with pkg-config.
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
