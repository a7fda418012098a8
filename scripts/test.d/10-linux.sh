#!/usr/bin/env bash
# The layers of the sources, the Linux build with warnings as errors, and the
# whole test suite.
set -euo pipefail
scripts/check-layers
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
