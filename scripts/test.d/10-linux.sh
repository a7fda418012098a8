#!/usr/bin/env bash
# The layers of the sources and their CMake lists, the Linux build with
# warnings as errors, and the whole test suite.
set -euo pipefail
scripts/check-layers
scripts/check-source-lists
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
