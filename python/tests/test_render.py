"""render: the command's pictures, as bytes or written to a file."""

import os
import struct
import subprocess
import sys
from pathlib import Path

import pytest

import schiffli


def png_size(data: bytes) -> tuple:
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def rendered_alone(call: str) -> bytes:
    """What a call of render returns in a process of its own: cairo keeps
    font metrics between pictures, so a PNG can come out a few pixels apart
    after other pictures of other sizes in the same process."""
    done = subprocess.run([sys.executable, "-c",
                           f"import sys, schiffli; sys.stdout.buffer.write({call})"],
                          capture_output=True, check=True)
    return done.stdout


@pytest.mark.parametrize("keywords, options", [
    ({}, []),
    ({"width": 300}, ["--width", "300"]),
    ({"jumps": False}, ["--no-jumps"]),
    ({"colors": ["#c00000", None, "#0050a0"]}, ["--colors", "#c00000,,#0050a0"]),
    ({"colors": "#c00000,,#0050a0"}, ["--colors", "#c00000,,#0050a0"]),
    ({"background": "none"}, ["--background", "none"]),
    ({"float_limit": 3}, ["--float-limit", "3"]),
])
def test_a_picture_is_the_one_the_command_draws(keywords, options, folder: Path, flower,
                                                command):
    schiffli.write(flower, "flower.t15")
    for fmt in ("png", "svg"):
        command("render", "flower.t15", f"command.{fmt}", *options)
    png = (folder / "command.png").read_bytes()
    assert rendered_alone(f"schiffli.render('flower.t15', 'PNG', **{keywords!r})") == png
    svg = (folder / "command.svg").read_bytes()
    assert schiffli.render("flower.t15", "svg", **keywords) == svg
    schiffli.render("flower.t15", "python.svg", **keywords)
    assert (folder / "python.svg").read_bytes() == svg
    assert schiffli.render(schiffli.read("flower.t15"), "svg", title="flower.t15",
                           **keywords) == svg


def test_png_by_default_at_the_width_asked_for_and_pdf_on_request(flower):
    assert png_size(schiffli.render(flower))[0] == 1200
    assert png_size(schiffli.render(flower, width=640))[0] == 640
    assert schiffli.render(flower, "pdf").startswith(b"%PDF")
    assert schiffli.render(flower.stitches, "svg") == schiffli.render(flower, "svg")


@pytest.mark.parametrize("call, kind, message", [
    (lambda d: schiffli.render(d, width=99), schiffli.UsageError, "--width: 99 is not in 100"),
    (lambda d: schiffli.render(d, width=2.5), schiffli.UsageError, "width=2.5: a number"),
    (lambda d: schiffli.render(d, colors=["red"]), schiffli.UsageError, "--colors: 'red'"),
    (lambda d: schiffli.render(d, background="#12"), schiffli.UsageError,
     "--background: '#12' is not a colour"),
    (lambda d: schiffli.render(d, float_limit=-1), schiffli.UsageError, "float_limit=-1"),
    (lambda d: schiffli.render(schiffli.Design()), schiffli.FileError,
     "the design has no stitches to draw"),
    (lambda d: schiffli.render(d, max_stitch=50), schiffli.UsageError,
     "settings are for reading a design file"),
])
def test_a_picture_that_cannot_be_drawn_fails_and_leaves_nothing(call, kind, message,
                                                                  folder: Path, flower):
    before = sorted(os.listdir(folder))
    with pytest.raises(kind) as caught:
        call(flower)
    assert str(caught.value).startswith(message)
    assert sorted(os.listdir(folder)) == before


@pytest.mark.parametrize("target", ["rose.bmp", "no/folder/rose.png", "a-folder.png"])
def test_a_picture_that_cannot_be_written_fails_as_the_command_fails(target, folder: Path,
                                                                     flower, command):
    schiffli.write(flower, "flower.t15")
    (folder / "a-folder.png").mkdir()
    before = sorted(os.listdir(folder))
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.render("flower.t15", target)
    assert str(caught.value) == command.failure("render", "flower.t15", target)
    assert caught.value.path == target
    assert sorted(os.listdir(folder)) == before


@pytest.mark.parametrize("keywords, options", [
    ({"repeat": "8/4"}, ["--repeat", "8/4"]),
    ({"repeat": "12/4", "count": 3, "from_needle": 7}, ["--repeat", "12/4", "--count", "3",
                                                        "--from", "7"]),
    ({"needles": "rows.npf:1", "jumps": False}, ["--needles", "rows.npf:1", "--no-jumps"]),
    ({"machine": "machine.json"}, ["--machine", "machine.json"]),
])
def test_a_fabric_preview_is_the_one_the_command_draws(keywords, options, folder: Path, flower,
                                                       command):
    schiffli.write(flower, "flower.t15")
    every_third = schiffli.NeedlePattern([i % 3 == 0 for i in range(1008)])
    schiffli.write_npf("rows.npf", [schiffli.NeedlePattern([True] * 1008), every_third])
    (folder / "machine.json").write_text('{"needleGaugeMm": 20}')
    for fmt in ("png", "svg"):
        command("render", "flower.t15", f"command.{fmt}", *options)
    assert rendered_alone(f"schiffli.render('flower.t15', 'png', **{keywords!r})") == \
        (folder / "command.png").read_bytes()
    svg = schiffli.render("flower.t15", "svg", **keywords)
    assert svg == (folder / "command.svg").read_bytes()
    assert svg != schiffli.render("flower.t15", "svg")


@pytest.mark.parametrize("keywords, kind, message", [
    ({"count": 3}, schiffli.UsageError, "from_needle and count choose the working needles"),
    ({"repeat": "8/4", "count": 0}, schiffli.UsageError, "count=0: a whole number from 1 to"),
    ({"repeat": "8/4", "from_needle": -1}, schiffli.UsageError, "from_needle=-1"),
    ({"repeat": "5"}, schiffli.UsageError, "--repeat: '5' is not a repeat n/4"),
    ({"needles": "missing.npf"}, schiffli.FileError, "missing.npf: no such file"),
])
def test_a_fabric_preview_that_cannot_be_drawn_fails(keywords, kind, message, flower):
    with pytest.raises(kind) as caught:
        schiffli.render(flower, **keywords)
    assert str(caught.value).startswith(message)
