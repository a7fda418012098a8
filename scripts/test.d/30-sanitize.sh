#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; the first finding stops the test that hit it.
# The long tests ran once already in the plain build.
set -euo pipefail
jobs=$(nproc)
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
