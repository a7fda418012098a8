"""info: the figures of `schiffli info --json` as a dict."""

import json
from pathlib import Path

import pytest

import schiffli
from conftest import FORMATS


def command_info(command, *args) -> dict:
    return json.loads(command("info", *args, "--json"))


@pytest.mark.parametrize("fmt", FORMATS)
def test_the_figures_of_a_file_are_those_the_command_prints(fmt, folder: Path, flower, command):
    schiffli.write(flower, f"flower.{fmt}")
    assert schiffli.info(f"flower.{fmt}") == command_info(command, f"flower.{fmt}")


@pytest.mark.parametrize("keywords, options", [
    ({"float_limit": 5}, ["--float-limit", "5"]),
    ({"repeat": "8/4"}, ["--repeat", "8/4"]),
    ({"working_needles": 100}, ["--working-needles", "100"]),
    ({"machine": "machine.json", "needles": "rows.npf:1"},
     ["--machine", "machine.json", "--needles", "rows.npf:1"]),
    ({"auto_borer_offset": 0}, ["--setting", "AUTO_BORER_OFFSET=0"]),
])
def test_options_act_as_the_command_options(keywords, options, folder: Path, flower, command):
    schiffli.write(flower, "flower.t15")
    (folder / "machine.json").write_text('{"stitchesPerMinute": 300}')
    every_second = schiffli.NeedlePattern([i % 2 == 0 for i in range(1008)])
    schiffli.write_npf("rows.npf", [schiffli.NeedlePattern([True] * 1008), every_second])
    figures = schiffli.info("flower.t15", **keywords)
    assert figures == command_info(command, "flower.t15", *options)
    assert figures != schiffli.info("flower.t15")


@pytest.mark.parametrize("name", ["rows.npf", "rose.psr"])
def test_needle_files_are_described_as_the_command_describes_them(name, folder, command):
    patterns = [schiffli.NeedlePattern([i % 3 == 0 for i in range(1008)], rapport=3),
                schiffli.NeedlePattern.from_packed(5, b"\xe5")]
    schiffli.write_npf("rows.npf", [patterns[0], patterns[0]])
    schiffli.write_psr("rose.psr", patterns, [(1, 6, 10, -5)])
    assert schiffli.info(name) == command_info(command, name)


def test_a_design_has_the_figures_of_its_file_without_the_file(folder: Path, flower, command):
    schiffli.write(flower, "flower.csv")
    from_file = command_info(command, "flower.csv")
    for key in ("file", "format", "size"):
        del from_file[key]
    assert schiffli.info(flower) == from_file
    assert schiffli.info(flower, float_limit=5) != from_file


@pytest.mark.parametrize("call, kind, message", [
    (lambda d: schiffli.info("flower.t15", float_limit=0), schiffli.UsageError,
     "float_limit=0: the float limit is a number of millimetres above 0"),
    (lambda d: schiffli.info("flower.t15", working_needles=-1), schiffli.UsageError,
     "working_needles=-1: a number of needles above 0"),
    (lambda d: schiffli.info("flower.t15", repeat="3"), schiffli.UsageError,
     "--repeat: '3' is not a repeat n/4"),
    (lambda d: schiffli.info("rows.npf", repeat="8/4"), schiffli.UsageError,
     "needles, repeat and working_needles estimate a design's run, and rows.npf holds no design"),
    (lambda d: schiffli.info(d, repeat="8/4"), schiffli.UsageError,
     "a machine and settings are for a design file"),
    (lambda d: schiffli.info("missing.t15"), schiffli.FileError, "missing.t15: no such file"),
    (lambda d: schiffli.info("missing.npf"), schiffli.FileError, "missing.npf: "),
    (lambda d: schiffli.info("flower.t15", machine="missing.json"), schiffli.FileError,
     "missing.json: no such file"),
])
def test_an_info_that_cannot_be_given_fails_as_the_command_fails(call, kind, message, folder,
                                                                 flower):
    schiffli.write(flower, "flower.t15")
    schiffli.write_npf("rows.npf", [schiffli.NeedlePattern(1008)] * 2)
    with pytest.raises(kind) as caught:
        call(flower)
    assert str(caught.value).startswith(message)
