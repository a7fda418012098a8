"""Design edits from Python give what the edit command gives, as new designs."""

import re
from pathlib import Path

import numpy as np
import pytest

import schiffli


@pytest.mark.parametrize("edit, options", [
    (lambda d: d.scaled(0.9), ["--scale", "90"]),
    (lambda d: d.scaled(1.2, 0.5), ["--scale-x", "120", "--scale-y", "50"]),
    (lambda d: d.mirrored("x"), ["--mirror", "x"]),
    (lambda d: d.mirrored("y", about=(0, 0)), ["--mirror", "y", "--about", "0,0"]),
    (lambda d: d.rotated(30), ["--rotate", "30"]),
    (lambda d: d.rotated(-90, about=(10.5, -3)), ["--rotate=-90", "--about=10.5,-3"]),
    (lambda d: d.moved_to(100, -50), ["--move-to=100,-50"]),
    (lambda d: d.moved_to(0, 0, origin="corner"), ["--move-to", "0,0", "--origin", "corner"]),
    (lambda d: d.merged(d), ["--merge", "flower.csv"]),
    (lambda d: d.merged(d, at=(700, 0), origin="centre"),
     ["--merge", "flower.csv", "--at", "700,0", "--origin", "centre"]),
])
def test_each_edit_gives_what_the_command_gives(edit, options, folder: Path, flower, command):
    command("edit", "flower.csv", "command.csv", *options)
    assert edit(flower) == schiffli.read(folder / "command.csv")


def test_an_edit_leaves_the_design_as_it_was(flower):
    before = flower.copy()
    edited = flower.scaled(0.5).mirrored("x").rotated(45).moved_to(0, 0).merged(flower)
    assert flower == before
    assert isinstance(edited, schiffli.Design) and len(edited) > len(flower)
    assert not np.shares_memory(edited.stitches, flower.stitches)


@pytest.mark.parametrize("edit, message", [
    (lambda d: d.scaled(1000), "beyond the coordinates of a design (-32768 to 32767)"),
    (lambda d: d.moved_to(32767, 0), "the edit puts stitch"),
    (lambda d: d.merged(d, at=(-32768, 0)), "the merged design: the edit puts stitch"),
    (lambda d: d.scaled(0), "a scale must be a finite number above 0"),
    (lambda d: d.scaled(1, float("nan")), "a scale must be"),
    (lambda d: d.mirrored("z"), "mirror 'x' (left and right) or 'y' (top and bottom)"),
    (lambda d: d.rotated(float("inf")), "an angle must be"),
    (lambda d: d.rotated(5, about=(float("nan"), 0)), "about must be two finite numbers"),
    (lambda d: d.moved_to(0, 0, origin="middle"), "origin 'first', 'centre' or 'corner'"),
    (lambda d: d.merged(d.stitches), "merged takes a Design, not ndarray"),
])
def test_an_edit_that_cannot_be_made_is_a_usage_error(edit, message, flower):
    with pytest.raises(schiffli.UsageError, match=re.escape(message)):
        edit(flower)
