"""What a write changed and what a read found damaged: warned as the command
warns, one warning per kind, or a failure under strict."""

import os
import warnings
from pathlib import Path

import pytest

import schiffli

HEADER = "type,x,y,color,code,arg1,arg2\n"
# A repeated point that T15 leaves out; nothing else changes.
REPEATED = HEADER + "1,0,0,0,0,0,0\n0,10,0,0,0,0,0\n0,10,0,0,0,0,0\n0,20,0,0,0,0,0\n"
# Two plain stops, which neither machine format has.
PLAIN_STOPS = HEADER + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n3,10,0,0,0,0,0\n0,20,0,0,0,0,0\n"


def command_warnings(command, *args: str) -> list:
    done = command.run(*args)
    assert done.returncode == 0, done.stderr
    return [line[len("warning: "):] for line in done.stderr.splitlines()
            if line.startswith("warning: ")]


@pytest.mark.parametrize("design, target", [
    (REPEATED, "d.t15"),
    (PLAIN_STOPS, "d.t15"),
    (PLAIN_STOPS, "d.pat"),
    (PLAIN_STOPS, "d.dst"),
])
def test_a_write_warns_once_per_kind_of_change_as_convert_does(design, target, folder: Path,
                                                                command):
    (folder / "d.csv").write_text(design)
    (command.folder / "d.csv").write_text(design)
    expected = command_warnings(command, "convert", "d.csv", target)
    assert expected
    with pytest.warns(schiffli.ConversionWarning) as warned:
        schiffli.write(schiffli.read("d.csv"), target)
    assert [str(w.message) for w in warned] == expected
    assert all(w.message.path == target and str(w.message) == f"{target}: {w.message.cause}"
               for w in warned)
    assert (folder / target).read_bytes() == (command.folder / target).read_bytes()


def test_the_repeated_point_is_the_one_stitch_left_out(folder: Path):
    (folder / "d.csv").write_text(REPEATED)
    with pytest.warns(schiffli.ConversionWarning) as warned:
        schiffli.write(schiffli.read("d.csv"), "d.t15")
    assert [w.message.cause for w in warned] == [
        "1 stitch of 0.1 mm or less left out (MIN_STITCH 1; first: stitch 2)"]


def test_nothing_changes_silently(folder: Path):
    (folder / "d.csv").write_text(REPEATED)
    design = schiffli.read("d.csv")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(schiffli.ConversionWarning):
            schiffli.write(design, "d.t15")
        schiffli.write(design, "d.t15", verify=False)
        schiffli.write(design, "d.json")


def test_under_strict_a_change_fails_and_writes_nothing(folder: Path):
    (folder / "d.csv").write_text(PLAIN_STOPS)
    design = schiffli.read("d.csv")
    (folder / "d.pat").write_bytes(b"kept")
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.write(design, "d.pat", strict=True)
    assert caught.value.path == "d.pat"
    assert caught.value.cause == ("not written: its format changes the design (PAT has no plain "
                                  "stop: 1 stop written as a jump (first: stitch 2))")
    assert (folder / "d.pat").read_bytes() == b"kept"
    assert sorted(os.listdir(folder)) == ["d.csv", "d.pat", "flower.csv"]
    schiffli.write(design, "d.json", strict=True)


def test_a_partly_readable_file_warns_with_the_offset_of_its_damage(folder: Path, flower,
                                                                    command):
    schiffli.write(flower, "f.t15")
    whole = (folder / "f.t15").read_bytes()
    (folder / "cut.t15").write_bytes(whole[:-2])
    (command.folder / "cut.t15").write_bytes(whole[:-2])
    expected = command_warnings(command, "convert", "cut.t15", "out.csv")
    with pytest.warns(schiffli.ConversionWarning) as warned:
        design = schiffli.read("cut.t15")
    assert [str(w.message) for w in warned] == expected
    assert warned[0].message.offset == len(whole) - 4
    assert len(design) > 0
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.read("cut.t15", strict=True)
    assert str(caught.value) == expected[0]
    assert caught.value.offset == len(whole) - 4
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        schiffli.read("f.t15", strict=True)


# One stitch of 40 mm: longer than a record of every format that moves.
LONG = HEADER + "0,0,0,0,0,0,0\n0,400,0,0,0,0,0\n"


@pytest.mark.parametrize("target", ["d.t15", "d.dst", "d.exp", "d.jef"])
@pytest.mark.parametrize("mode", ["travel", "split"])
def test_a_long_stitch_is_written_as_convert_writes_it(target, mode, folder: Path, command):
    (folder / "d.csv").write_text(LONG)
    (command.folder / "d.csv").write_text(LONG)
    command_warnings(command, "convert", "d.csv", target, "--long-stitch", mode)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", schiffli.ConversionWarning)
        schiffli.write(schiffli.read("d.csv"), target, long_stitch=mode.upper())
    assert (folder / target).read_bytes() == (command.folder / target).read_bytes()


@pytest.mark.parametrize("target, error", [
    ("d.pat", 'long_stitch="split": PAT output cannot split a long stitch '
              "(T15, DST, EXP and JEF can)"),
    ("d.csv", 'long_stitch="split": CSV stitch list output cannot split a long stitch '
              "(T15, DST, EXP and JEF can)"),
])
def test_split_where_a_format_keeps_a_long_stitch_whole_writes_nothing(target, error,
                                                                     folder: Path):
    (folder / "in.csv").write_text(LONG)
    design = schiffli.read("in.csv")
    with pytest.raises(ValueError) as raised:
        schiffli.write(design, target, long_stitch="split")
    assert str(raised.value) == error
    assert not (folder / target).exists()


def test_an_unknown_long_stitch_mode_is_refused(folder: Path):
    (folder / "in.csv").write_text(LONG)
    with pytest.raises(ValueError, match='"travel" or "split"'):
        schiffli.write(schiffli.read("in.csv"), "d.dst", long_stitch="cut")
