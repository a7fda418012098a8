"""The example scripts in examples/python run as their documentation says."""

import subprocess
import sys
from pathlib import Path

import schiffli
from conftest import REPOSITORY

EXAMPLES = REPOSITORY / "examples" / "python"


def run(script: str, *args: str) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(EXAMPLES / script), *map(str, args)],
                          capture_output=True, text=True)


def test_convert_folder_converts_every_design_and_sums_up(folder: Path, flower):
    for fmt in ("t15", "dst", "json"):
        schiffli.write(flower, f"flower-{fmt}.{fmt}")
    (folder / "broken.t15").write_bytes(b"not a tape")
    (folder / "notes.txt").write_text("not a design")
    done = run("convert_folder.py", folder, "pat", "--out", folder / "pat",
               "--setting", "max_stitch=60")
    assert done.returncode == 1
    assert f"failed: {folder / 'broken.t15'}: no stitches could be read: " \
           "the file is empty or not a T15 file" in done.stderr.splitlines()
    # The flower's long jump, cut into four DST records, reads back as a trim.
    assert "flower-dst.pat: 1 trim: schiffli machines do not cut" in done.stderr
    converted = ["flower", "flower-dst", "flower-json", "flower-t15"]
    assert sorted(p.stem for p in (folder / "pat").iterdir()) == converted
    stitches = sum(len(schiffli.read(p, max_stitch=60)) for p in folder.glob("flower*.*"))
    assert done.stdout.splitlines()[-1] == \
        f"4 of 5 files converted to pat, {stitches} stitches in all, 1 failed"


def test_fit_report_tells_which_designs_fit_the_repeat(folder: Path, flower):
    schiffli.write(flower, "wide.t15")
    narrow = flower.copy()
    narrow.stitches["x"] //= 2
    narrow.stitches["y"] //= 2
    schiffli.write(narrow, "narrow.pat")
    (folder / "flower.csv").unlink()
    done = run("fit_report.py", folder, "--repeat", "8/4")
    assert done.returncode == 1, done.stderr
    lines = done.stdout.splitlines()
    assert lines[0] == "narrow.pat: fits"
    assert lines[1] == "wide.t15: does not fit"
    assert lines[2].startswith("  the design is 57.00 mm wide, 2.86 mm more than the repeat")
    assert lines[-1] == "1 of 2 designs fit the repeat 8/4"
    # A wider repeat takes the width; the stitches stay too long for the machine.
    wider = run("fit_report.py", folder, "--repeat", "12/4").stdout
    assert "wide.t15: does not fit" in wider and "more than the repeat" not in wider
    assert "stitches are longer than the 12.00 mm the machine takes" in wider
