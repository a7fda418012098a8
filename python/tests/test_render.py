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
    (lambda d: schiffli.render(d, "rose.bmp"), schiffli.FileError,
     "rose.bmp: unknown extension .bmp (known: png, svg, pdf)"),
    (lambda d: schiffli.render(d, "no/folder/rose.png"), schiffli.FileError,
     "no/folder/rose.png: cannot write: the folder no/folder does not exist"),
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
