"""The eight T15 settings as keyword arguments."""

import numpy as np
import pytest

import schiffli

KEYS = ["NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", "NUMBER_OF_EMPTY_HEADER_STITCHES",
        "NUMBER_OF_EMPTY_TRAILER_STITCHES", "BORER_OFFSET_X", "BORER_OFFSET_Y",
        "AUTO_BORER_OFFSET", "MIN_STITCH", "MAX_STITCH"]


def test_every_call_starts_from_the_same_eight_settings():
    assert list(schiffli.settings()) == KEYS
    assert schiffli.settings() == schiffli.settings()


@pytest.mark.parametrize("given, key, value", [
    ({"max_stitch": 80}, "MAX_STITCH", 80),
    ({"Max_Stitch": 80}, "MAX_STITCH", 80),
    ({"MAX_STITCH": np.int32(80)}, "MAX_STITCH", 80),
    ({"auto_borer_offset": False}, "AUTO_BORER_OFFSET", 0),
    ({"max_stitch": 70000}, "MAX_STITCH", 4464),
    ({"borer_offset_x": -1}, "BORER_OFFSET_X", -1),
    ({"number_of_empty_header_stitches": 2 ** 31 - 1}, "NUMBER_OF_EMPTY_HEADER_STITCHES",
     2 ** 31 - 1),
    ({"number_of_empty_header_stitches": -2 ** 31}, "NUMBER_OF_EMPTY_HEADER_STITCHES", -2 ** 31),
])
def test_a_setting_applies_as_if_read_from_the_settings_file(given, key, value):
    settings = schiffli.settings(**given)
    assert settings[key] == value
    others = {k: v for k, v in schiffli.settings().items() if k != key}
    assert {k: v for k, v in settings.items() if k != key} == others


def test_settings_are_for_one_call_only(flower):
    schiffli.write(flower, "short.t15", max_stitch=20)
    schiffli.write(flower, "default.t15")
    assert len(schiffli.read("short.t15")) > len(schiffli.read("default.t15"))
    assert schiffli.settings()["MAX_STITCH"] != 20
