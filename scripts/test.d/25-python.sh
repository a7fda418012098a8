#!/usr/bin/env bash
# The Python module: built and installed into a throwaway virtual environment
# without network, its tests run there against the command of the same build,
# then the cost of a million-stitch read and write from Python against the
# library's own call.
set -euo pipefail
# Debian's interpreter, which sees Debian's NumPy and pytest; the python3
# first on the path may be another one.
python=/usr/bin/python3
build=$PWD/build/python
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The module keeps its settings in the user's folder: one of the run's own,
# so that no settings of the machine's user change what the tests see.
export XDG_CONFIG_HOME=$scratch/config
"$python" -m venv --system-site-packages "$scratch/venv"
venv=$scratch/venv/bin/python
SCHIFFLI_PYTHON_BUILD_DIR=$build "$venv" -m pip install --no-build-isolation --no-index --quiet .
cmake --build "$build" --target schiffli_tool schiffli_python_timing >/dev/null

# From outside the sources, so that the installed package is the one imported.
tests=$PWD/python/tests
(cd "$scratch" && SCHIFFLI_COMMAND=$build/bin/schiffli "$venv" -m pytest -q -p no:cacheprovider "$tests")
PYTHONPATH=$build/python "$venv" python/timing/read_write_ratio.py
