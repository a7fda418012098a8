"""Every format, read and written from Python, gives exactly what the command
gives for the same files."""

from pathlib import Path

import numpy as np
import pytest

import schiffli
from conftest import FORMATS


@pytest.mark.parametrize("fmt", FORMATS)
def test_write_makes_the_bytes_the_command_makes(fmt, folder: Path, flower, command):
    # One name in two folders: a DST header holds the file's name.
    (folder / "python").mkdir()
    schiffli.write(flower, folder / "python" / f"flower.{fmt}")
    command("convert", "flower.csv", f"flower.{fmt}")
    assert (folder / "python" / f"flower.{fmt}").read_bytes() == \
        (folder / f"flower.{fmt}").read_bytes()


@pytest.mark.parametrize("fmt", FORMATS)
def test_read_gives_the_stitches_the_command_reads(fmt, folder: Path, command):
    command("convert", "flower.csv", f"flower.{fmt}")
    command("convert", f"flower.{fmt}", "command.csv")
    schiffli.write(schiffli.read(f"flower.{fmt}"), "python.csv")
    assert (folder / "python.csv").read_text() == (folder / "command.csv").read_text()


@pytest.mark.parametrize("fmt", ["csv", "json"])
def test_formats_that_keep_every_field_read_back_the_design(fmt, flower):
    schiffli.write(flower, f"back.{fmt}")
    assert schiffli.read(f"back.{fmt}") == flower


@pytest.mark.parametrize("settings, option", [
    ({"max_stitch": 40}, "MAX_STITCH=40"),
    ({"NUMBER_OF_EMPTY_HEADER_STITCHES": 3}, "number_of_empty_header_stitches=3"),
    ({"Borer_Offset_Y": -700}, "BORER_OFFSET_Y=-700"),
])
def test_settings_act_as_the_command_setting(settings, option, folder: Path, flower, command):
    schiffli.write(flower, "python.t15", **settings)
    command("convert", "flower.csv", "command.t15", "--setting", option)
    command("convert", "flower.csv", "default.t15")
    written = (folder / "python.t15").read_bytes()
    assert written == (folder / "command.t15").read_bytes()
    assert written != (folder / "default.t15").read_bytes()
    command("convert", "command.t15", "command.csv", "--setting", option)
    schiffli.write(schiffli.read("command.t15", **settings), "python.csv")
    assert (folder / "python.csv").read_text() == (folder / "command.csv").read_text()


def test_paths_may_be_str_bytes_or_path_like(folder: Path, flower):
    schiffli.write(flower, b"as-bytes.pat")
    schiffli.write(flower, folder / "as-path.pat")
    schiffli.write(flower, "as-str.pat")
    assert len({(folder / n).read_bytes() for n in ("as-bytes.pat", "as-path.pat",
                                                    "as-str.pat")}) == 1
    assert schiffli.read(b"as-bytes.pat") == schiffli.read(Path("as-str.pat"))


def test_a_file_name_that_is_not_utf8_is_written_and_read(folder: Path, flower):
    name = b"rose-\xff.csv"
    schiffli.write(flower, name)
    assert schiffli.read(name) == flower
    assert (folder / "rose-\udcff.csv").is_file()
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.read(b"gone-\xff.pat")
    assert caught.value.path == caught.value.filename == "gone-\udcff.pat"


def test_extensions_in_any_case(folder: Path, flower):
    schiffli.write(flower, "upper.PAT")
    schiffli.write(flower, "lower.pat")
    assert (folder / "upper.PAT").read_bytes() == (folder / "lower.pat").read_bytes()
    assert schiffli.read("upper.PAT") == schiffli.read("lower.pat")


def test_write_takes_anything_a_design_takes(flower):
    schiffli.write(flower.stitches, "from-array.csv")
    schiffli.write(list(flower), "from-tuples.csv")
    assert schiffli.read("from-array.csv") == schiffli.read("from-tuples.csv") == flower


def test_a_design_read_from_any_format_is_a_stitch_array(folder: Path, flower):
    for fmt in FORMATS:
        schiffli.write(flower, f"flower.{fmt}")
        stitches = schiffli.read(f"flower.{fmt}").stitches
        assert stitches.dtype == schiffli.STITCH_DTYPE and len(stitches) > 0
        assert np.isin(stitches["type"], [0, 1, 2, 3, 4, 6, 8, 9]).all()
