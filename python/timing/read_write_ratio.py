"""Prints what a read and a write of a million stitches cost from Python
against the library's own call, timed in turn in one process:

    PYTHONPATH=build/python/python /usr/bin/python3 python/timing/read_write_ratio.py

The figure is the median over the rounds of each pair's ratio, so that a slow
moment of the machine that hits one call does not count.
"""

import statistics
import sys
import tempfile
import time
from pathlib import Path

import numpy as np

import schiffli
import _schiffli_timing as library

STITCHES = 1_000_000
ROUNDS = 11


def work_like_design(n: int) -> schiffli.Design:
    """Short moves with satin zigzags, a jump now and then, a colour stop every
    50,000 stitches and a borer section every 100,000."""
    rng = np.random.default_rng(1)
    stitches = np.zeros(n, schiffli.STITCH_DTYPE)
    steps = rng.integers(5, 121, n) * np.where(np.arange(n) % 2, 1, -1)
    stitches["x"] = (np.cumsum(steps) % 20000) - 10000
    stitches["y"] = (np.arange(n) // 50) % 20000 - 10000
    stitches["type"][::500] = schiffli.JUMP
    stitches["type"][50_000::50_000] = schiffli.COLOR_STOP
    stitches["color"] = np.arange(n) // 50_000 % 20
    stitches["type"][1000::100_000] = schiffli.BORER_ON
    stitches["type"][1010::100_000] = schiffli.BORER_OFF
    return schiffli.Design(stitches)


def seconds(call) -> float:
    """The time of the call alone: what it returns is let go afterwards, as the
    library's call lets its design go after its own clock stopped."""
    start = time.perf_counter()
    result = call()
    elapsed = time.perf_counter() - start
    del result
    return elapsed


def ratio(python_call, library_call) -> tuple:
    pairs = [(seconds(python_call), library_call()) for _ in range(ROUNDS)]
    return (statistics.median(p / c for p, c in pairs),
            statistics.median(p for p, _ in pairs), statistics.median(c for _, c in pairs))


def main() -> int:
    design = work_like_design(STITCHES)
    with tempfile.TemporaryDirectory() as folder:
        for fmt in ("t15", "pat"):
            path = Path(folder) / f"design.{fmt}"
            cases = {
                "write": (lambda: schiffli.write(design, path),
                          lambda: library.save_seconds(design._list, path)),
                "read": (lambda: schiffli.read(path),
                         lambda: library.read_seconds(path)),
            }
            for name, (python_call, library_call) in cases.items():
                r, p, c = ratio(python_call, library_call)
                print(f"{fmt.upper():3} {name:5} {STITCHES:,} stitches: Python {p * 1e3:7.1f} ms, "
                      f"library {c * 1e3:7.1f} ms, ratio {r:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
