"""The eight T15 settings as keyword arguments."""

import json
import os
import subprocess
import sys
import warnings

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
    ({"borer_offset_x": -1}, "BORER_OFFSET_X", -1),
    ({"number_of_empty_header_stitches": 2 ** 31 - 1}, "NUMBER_OF_EMPTY_HEADER_STITCHES",
     2 ** 31 - 1),
])
def test_a_setting_applies_as_if_read_from_the_settings_file(given, key, value):
    settings = schiffli.settings(**given)
    assert settings[key] == value
    others = {k: v for k, v in schiffli.settings().items() if k != key}
    assert {k: v for k, v in settings.items() if k != key} == others


@pytest.mark.parametrize("call, option, output", [
    (lambda d: schiffli.write(d, "out.t15", max_stitch=200), "MAX_STITCH=200", "out.t15"),
    (lambda d: schiffli.write(d, "out.t15", Borer_Offset_Y=-70000), "BORER_OFFSET_Y=-70000",
     "out.t15"),
    (lambda d: schiffli.write(d, "out.t15", number_of_empty_header_stitches=-5),
     "NUMBER_OF_EMPTY_HEADER_STITCHES=-5", "out.t15"),
])
def test_a_value_that_does_not_act_as_given_warns_as_the_command_does(call, option, output,
                                                                        folder, flower, command):
    with pytest.warns(schiffli.SettingWarning) as warned:
        call(flower)
    python_bytes = (folder / output).read_bytes()
    done = command.run("convert", "flower.csv", output, "--setting", option)
    assert done.returncode == 0
    assert (folder / output).read_bytes() == python_bytes
    given, effect = str(warned[0].message).split(": ", 1)
    assert f"warning: --setting {option.split('=')[0]}=" in done.stderr
    assert done.stderr.rstrip().endswith(effect)
    assert given.upper() == option.upper()
    assert warned[0].filename == __file__


def test_a_setting_that_one_call_leaves_alone_does_not_warn(folder, flower):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        schiffli.write(flower, "out.pat", max_stitch=80, auto_borer_offset=0)
        schiffli.read("out.pat", max_stitch=80, auto_borer_offset=0)
        schiffli.settings(max_stitch=80, auto_borer_offset=0)


def test_settings_are_for_one_call_only(flower):
    schiffli.write(flower, "short.t15", max_stitch=30)
    schiffli.write(flower, "default.t15")
    assert len(schiffli.read("short.t15")) > len(schiffli.read("default.t15"))
    assert schiffli.settings()["MAX_STITCH"] != 30


def _settings_in_a_new_process(tmp_path, env):
    """schiffli.settings() of a fresh interpreter, which reads its file anew."""
    script = ("import json, schiffli\n"
              "try:\n"
              "    print(json.dumps(schiffli.settings()))\n"
              "except schiffli.FileError as e:\n"
              "    print(json.dumps({'error': str(e)}))\n")
    done = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, capture_output=True,
                          text=True, env={**os.environ, **env})
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def test_the_settings_come_from_the_users_folder_made_when_missing(tmp_path):
    config = tmp_path / "config"
    made = _settings_in_a_new_process(tmp_path, {"XDG_CONFIG_HOME": str(config)})
    assert made["MAX_STITCH"] == 120
    ini = config / "schiffli" / "t15.ini"
    assert "MAX_STITCH=120" in ini.read_text()
    ini.write_text("[PARAMETERS]\nMAX_STITCH=70\n")
    assert _settings_in_a_new_process(tmp_path, {"XDG_CONFIG_HOME": str(config)})["MAX_STITCH"] == 70


def test_a_settings_file_named_in_the_environment_is_only_read(tmp_path):
    config = tmp_path / "config"
    given = tmp_path / "machine2.ini"
    given.write_text("[PARAMETERS]\nMIN_STITCH=5\n")
    env = {"XDG_CONFIG_HOME": str(config), "SCHIFFLI_SETTINGS_FILE": str(given)}
    assert _settings_in_a_new_process(tmp_path, env)["MIN_STITCH"] == 5
    assert given.read_text() == "[PARAMETERS]\nMIN_STITCH=5\n"
    assert not config.exists()
    missing = {**env, "SCHIFFLI_SETTINGS_FILE": str(tmp_path / "none.ini")}
    assert "none.ini: no such file" in _settings_in_a_new_process(tmp_path, missing)["error"]
