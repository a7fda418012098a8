"""Needle patterns and their files, through the library's own classes."""

import os
from pathlib import Path

import numpy as np
import pytest

import schiffli


def every(n: int, needles: int = 1008, rapport: int = 0) -> schiffli.NeedlePattern:
    return schiffli.NeedlePattern(np.arange(needles) % n == 0, rapport)


def test_a_pattern_is_a_bool_array_it_can_be_changed_through(folder: Path):
    pattern = schiffli.NeedlePattern(1008, rapport=3)
    assert pattern.needles.dtype == bool and len(pattern.needles) == 1008
    assert not pattern.needles.any()
    pattern.needles[[0, 9]] = True
    assert pattern.packed[:2] == b"\x01\x02"
    schiffli.write_npf("rows.npf", [pattern, every(2)])
    record = (folder / "rows.npf").read_bytes()[:128]
    assert record[:4] == bytes([0x00, 0x03, 0x01, 0x02]) and record[4:] == bytes(124)


def test_needle_pattern_files_keep_the_first_1008_needles_and_16_bits_of_rapport(folder):
    patterns = [every(1), every(2, rapport=2), every(3, 1001, 0xABCD), every(7, 1200, 65537)]
    schiffli.write_npf("rows.NPF", patterns)
    back = schiffli.read_npf("rows.NPF")
    first = [np.resize(np.append(p.needles, np.zeros(7, bool)), 1008) for p in patterns]
    assert [p.needles.tolist() for p in back] == [f.tolist() for f in first]
    assert [p.rapport for p in back] == [0, 2, 0xABCD, 1]


def test_design_data_keeps_patterns_whole_with_their_spare_bits(folder: Path):
    odd = schiffli.NeedlePattern.from_packed(5, b"\xe5", rapport=2 ** 32 - 1)
    assert odd.needles.tolist() == [True, False, True, False, False]
    assert odd.packed == b"\xe5"
    records = [(1, 6, 10, -5), {"code": 3, "arg2": 32767}]
    schiffli.write_psr("rose.psr", [odd, every(4)], records)
    patterns, back = schiffli.read_psr("rose.psr")
    assert patterns == [odd, every(4)] and patterns[0].packed == b"\xe5"
    assert back.dtype == schiffli.RECORD_DTYPE
    assert back.tolist() == [(1, 6, 10, -5), (0, 3, 0, 32767)]


def test_an_empty_design_data_file_reads_back_empty(folder: Path):
    schiffli.write_psr("empty.PSR", [])
    assert (folder / "empty.PSR").stat().st_size == 264
    patterns, records = schiffli.read_psr("empty.PSR")
    assert patterns == [] and len(records) == 0


def test_assigning_needles_replaces_them_and_the_spare_bits():
    pattern = schiffli.NeedlePattern.from_packed(5, b"\xe5")
    pattern.needles = [True] * 5
    assert pattern.packed == b"\x1f"


@pytest.mark.parametrize("call, kind, message", [
    (lambda: schiffli.read_npf("missing.npf"), schiffli.FileError, "missing.npf: "),
    (lambda: schiffli.read_npf("short.npf"), schiffli.FileError,
     "short.npf: at byte 128: the last record is cut short (72 of 128 bytes)"),
    (lambda: schiffli.read_psr("short.psr"), schiffli.FileError, "short.psr: at byte 0: "),
    (lambda: schiffli.write_npf("one.npf", [every(2)]), schiffli.FileError,
     "one.npf: a needle-pattern file needs at least two patterns (this has 1)"),
    (lambda: schiffli.write_npf("few.npf", [every(2), every(2, 1000)]), schiffli.FileError,
     "few.npf: pattern 1 has 1000 needles"),
    (lambda: schiffli.write_psr("none.psr", [schiffli.NeedlePattern(0)]), schiffli.FileError,
     "none.psr: pattern 0 has no needles; a design data file cannot hold it"),
    (lambda: schiffli.write_npf("no/folder/x.npf", [every(2)] * 2), schiffli.FileError,
     "no/folder/x.npf: cannot write the file: the folder no/folder does not exist"),
    (lambda: schiffli.write_psr("x.psr", [every(2)], [(256, 0, 0, 0)]), schiffli.UsageError,
     "record 0: value 256 is outside 0..255"),
    (lambda: schiffli.write_npf("x.npf", [every(2), "all"]), schiffli.UsageError,
     "pattern 1 is a str, not a NeedlePattern"),
    (lambda: schiffli.NeedlePattern([0, 2]), schiffli.UsageError, "needles must be"),
    (lambda: schiffli.NeedlePattern(8, rapport=-1), schiffli.UsageError,
     "rapport -1 is not an unsigned 32-bit integer"),
    (lambda: schiffli.NeedlePattern.from_packed(9, b"\x00"), schiffli.UsageError,
     "9 needles take 2 bytes, not 1"),
])
def test_needle_failures_say_why_and_leave_nothing(call, kind, message, folder: Path):
    (folder / "short.npf").write_bytes(bytes(200))
    (folder / "short.psr").write_bytes(bytes(100))
    before = sorted(os.listdir(folder))
    with pytest.raises(kind) as caught:
        call()
    assert str(caught.value).startswith(message)
    if "at byte " in message:
        assert caught.value.offset == int(message.split("at byte ")[1].split(":")[0])
    assert sorted(os.listdir(folder)) == before


def test_needle_files_read_as_the_command_reads_them(folder: Path, command):
    schiffli.write_npf("rows.npf", [every(1), every(2, rapport=5), every(3)])
    schiffli.write_psr("rose.psr", [every(4), schiffli.NeedlePattern.from_packed(5, b"\xe5")],
                       [(1, 6, 10, -5)])
    for name in ("rows.npf", "rose.psr"):
        command("convert", name, f"{name}.json")
        command("convert", f"{name}.json", f"again-{name}")
        assert (folder / f"again-{name}").read_bytes() == (folder / name).read_bytes()
    patterns, records = schiffli.read_psr("again-rose.psr")
    assert [p.packed for p in patterns][1] == b"\xe5" and records.tolist() == [(1, 6, 10, -5)]
    assert schiffli.read_npf("again-rows.npf") == schiffli.read_npf("rows.npf")
