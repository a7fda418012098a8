"""Failures: one exception type per kind, the command's message, the path and
the cause apart, and no file left behind."""

import os
import pickle
from pathlib import Path

import pytest

import schiffli

# Each bad input, and the byte offset of its damage where the cause names one.
BAD_INPUTS = {
    "missing.t15": (None, None),
    "garbage.t15": (b"not a tape", None),
    "empty.pat": (b"", None),
    "cut.pat": (b"\xff\xff\x00", 3),
    "garbage.dst": (b"\x00" * 10, None),
    "no-stitches.csv": (b"type,x,y,color,code,arg1,arg2\n", None),
    "bad-line.csv": (b"type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,1,2\n", None),
    "bad-value.json": (b'{"stitches": [{"type":0,"x":99999,"y":0,"color":0,"code":0,'
                       b'"arg1":0,"arg2":0}]}', None),
    "folder.csv": ("folder", None),
    "flower.xyz": (b"type,x,y,color,code,arg1,arg2\n", None),
    "no-extension": (b"type,x,y,color,code,arg1,arg2\n", None),
}


def make_input(folder: Path, name: str) -> None:
    content = BAD_INPUTS[name][0]
    if content == "folder":
        (folder / name).mkdir()
    elif content is not None:
        (folder / name).write_bytes(content)


@pytest.mark.parametrize("name", BAD_INPUTS)
def test_a_bad_input_fails_with_the_command_message(name, folder: Path, command):
    make_input(folder, name)
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.read(name)
    error = caught.value
    assert isinstance(error, OSError) and isinstance(error, schiffli.Error)
    assert str(error) == command.failure("convert", name, "out.csv")
    assert error.path == error.filename == name
    assert str(error) == f"{name}: {error.cause}"
    assert error.offset == BAD_INPUTS[name][1]


@pytest.mark.parametrize("target, message", [
    ("flower", "flower: no extension (known: t15, pat, csv, json, dst, exp, jef, pes)"),
    ("no/such/folder/flower.t15",
     "no/such/folder/flower.t15: cannot write the file: the folder no/such/folder does not exist"),
    (".", ".: is a folder, not a file"),
    ("a-folder.pat", "a-folder.pat: is a folder, not a file"),
    ("rows.npf", "rows.npf: holds needle patterns, not a design"),
])
def test_failed_writes_say_why_and_leave_nothing(target, message, folder: Path, flower):
    (folder / "a-folder.pat").mkdir()
    before = sorted(os.listdir(folder))
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.write(flower, target)
    assert str(caught.value).startswith(message)
    assert caught.value.path == target
    assert sorted(os.listdir(folder)) == before


def test_a_failed_write_leaves_the_old_file_as_it_was(folder: Path, flower):
    schiffli.write(flower, "kept.t15")
    old = (folder / "kept.t15").read_bytes()
    with pytest.raises(schiffli.UsageError):
        schiffli.write([(0, 1.5, 0, 0, 0, 0, 0)], "kept.t15")
    with pytest.raises(schiffli.UsageError):
        schiffli.write(flower, "kept.t15", max_stitch="wide")
    assert (folder / "kept.t15").read_bytes() == old
    assert sorted(os.listdir(folder)) == ["flower.csv", "kept.t15"]


@pytest.mark.parametrize("settings, option", [
    ({"max_sttch": 40}, "max_sttch=40"),
    ({"MAX_STITCH": 2 ** 31}, "MAX_STITCH=2147483648"),
    ({"MAX_STITCH": -2 ** 31 - 1}, "MAX_STITCH=-2147483649"),
    ({"MAX_STITCH": "40"}, "MAX_STITCH='40'"),
    ({"MAX_STITCH": 4.0}, "MAX_STITCH=4.0"),
])
def test_settings_are_refused_as_the_command_refuses_them(settings, option, folder, command):
    with pytest.raises(schiffli.UsageError) as caught:
        schiffli.read("flower.csv", **settings)
    assert str(caught.value) == caught.value.cause and caught.value.path is None
    done = command.run("convert", "flower.csv", "out.t15", "--setting", option)
    assert done.returncode == 2
    assert f": --setting {caught.value} (" in done.stderr


def test_errors_survive_pickling(folder: Path):
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.read("missing.pat")
    again = pickle.loads(pickle.dumps(caught.value))
    assert type(again) is schiffli.FileError
    assert (str(again), again.path, again.cause, again.offset, again.filename) == \
        (str(caught.value), "missing.pat", caught.value.cause, None, "missing.pat")
