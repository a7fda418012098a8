#!/usr/bin/env bash
# The viewer in a real browser: the page and its WebAssembly module built,
# then headless chromium opens the samples and compares what the page shows,
# draws and downloads with what the command prints, renders and converts.
set -euo pipefail
scripts/install-deps --web
scripts/web --build
(cd web && node --test tests/)
