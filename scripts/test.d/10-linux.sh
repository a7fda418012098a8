#!/usr/bin/env bash
# The Linux build with warnings as errors, and the whole test suite.
set -euo pipefail
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
