"""Threads convert at once: the GIL is let go for the work, and no call
shares state with another."""

import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np
import pytest

import schiffli


def big_design(n: int) -> schiffli.Design:
    rng = np.random.default_rng(7)
    stitches = np.zeros(n, schiffli.STITCH_DTYPE)
    stitches["x"] = np.cumsum(rng.integers(-40, 41, n)).clip(-30000, 30000)
    stitches["y"] = np.cumsum(rng.integers(-40, 41, n)).clip(-30000, 30000)
    stitches["type"][0] = schiffli.JUMP
    return schiffli.Design(stitches)


def test_threads_converting_at_once_give_what_one_thread_gives(folder: Path, flower):
    jobs = [(fmt, settings) for fmt in ("t15", "pat", "dst", "csv", "json")
            for settings in ({}, {"max_stitch": 30})]

    def convert(job, run):
        fmt, settings = job
        # A folder per job and run, and one file name: a DST header holds it.
        path = folder / f"{run}-{fmt}-{len(settings)}" / f"flower.{fmt}"
        path.parent.mkdir()
        schiffli.write(flower, path, **settings)
        return path.read_bytes(), list(schiffli.read(path, **settings))

    alone = [convert(job, "alone") for job in jobs]
    with ThreadPoolExecutor(8) as pool:
        for run in range(4):
            together = list(pool.map(convert, jobs, [f"together{run}"] * len(jobs)))
            assert together == alone


def ran_during(call) -> bool:
    """Whether this thread ran Python code in the middle half of the time that
    call took in another thread, which it cannot while that thread holds the GIL."""
    window, ticks = [], []

    def work():
        start = time.perf_counter()
        call()
        window.extend((start, time.perf_counter()))

    worker = threading.Thread(target=work)
    worker.start()
    while worker.is_alive():
        ticks.append(time.perf_counter())
    worker.join()
    start, end = window
    quarter = (end - start) / 4
    return any(start + quarter < t < end - quarter for t in ticks)


@pytest.fixture
def quick_switches():
    """Threads take turns at the GIL often, so that Python code run around a
    call in its thread covers little of the call's time."""
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-4)
    yield
    sys.setswitchinterval(interval)


@pytest.mark.parametrize("operation", ["read", "write", "check", "render"])
def test_the_gil_is_let_go_while_a_file_is_converted(operation, folder: Path, quick_switches):
    design = big_design(3_000_000)
    schiffli.write(design, "big.t15")
    calls = {"read": lambda: schiffli.read("big.t15"),
             "write": lambda: schiffli.write(design, "again.t15"),
             "check": lambda: schiffli.check("big.t15"),
             "render": lambda: schiffli.render(design.stitches[:200_000], "png", width=400)}
    # A busy machine may keep this thread from running for a while; three
    # tries make that unlikely to fail a GIL that is let go.
    assert any(ran_during(calls[operation]) for _ in range(3))
