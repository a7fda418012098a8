"""check: the command's findings as Finding tuples."""

from pathlib import Path

import pytest

import schiffli


def as_lines(findings) -> list:
    """The findings as the command lists them."""
    return [f"{'-' if f.offset is None else f.offset}  {f.level}  {f.message}" for f in findings]


FILES = {
    "cut.pat": b"\xff\xff\x00",
    "odd.dst": b"LA:odd" + b" " * 506 + b"\x00\x00\x83\x00\x00\xf3",
    "short.npf": bytes(200),
    "empty.psr": bytes(10),
    "bad-line.csv": b"type,x,y,color,code,arg1,arg2\n0,1\n",
}


@pytest.mark.parametrize("name, options", [
    ("flower.t15", []), ("flower.pat", []), ("flower.t15", ["--repeat", "8/4"]),
    ("flower.pat", ["--repeat", "12/4"]), ("flower.t15", ["--needles", "rows.npf:1"]),
    ("flower.t15", ["--float-limit", "10"]), ("flower.t15", ["--repeat", "8/4", "--float-limit", "30"]),
    *[(name, []) for name in FILES],
])
def test_findings_are_those_the_command_lists(name, options, folder: Path, flower, command):
    schiffli.write(flower, "flower.t15")
    schiffli.write(flower, "flower.pat")
    every = schiffli.NeedlePattern([True] * 1008)
    schiffli.write_npf("rows.npf", [every, schiffli.NeedlePattern([i % 2 == 0 for i in range(1008)])])
    for file, content in FILES.items():
        (folder / file).write_bytes(content)
    keywords = dict(zip([o[2:].replace("-", "_") for o in options[::2]], options[1::2]))
    findings = schiffli.check(name, **keywords)
    listed = command.run("check", name, "--all", *options).stdout.splitlines()[:-1]
    assert as_lines(findings) == listed
    assert all(f.level in ("problem", "note") for f in findings)


def test_a_design_that_fits_has_no_findings_of_the_whole_design(folder: Path, flower):
    schiffli.write(flower, "flower.t15")
    assert schiffli.check("flower.t15") == []
    narrow = [f for f in schiffli.check("flower.t15", repeat="8/4") if f.offset is None]
    assert any("more than the repeat of 54.14 mm (8/4)" in f.message for f in narrow)
    assert not any("repeat" in f.message for f in schiffli.check("flower.t15", repeat="12/4"))


@pytest.mark.parametrize("call, kind, message, path", [
    (lambda: schiffli.check("missing.t15"), schiffli.FileError, "missing.t15: ", "missing.t15"),
    (lambda: schiffli.check("notes.txt"), schiffli.FileError,
     "notes.txt: unknown extension .txt", "notes.txt"),
    (lambda: schiffli.check("flower.t15", repeat="9"), schiffli.UsageError,
     "--repeat: '9' is not a repeat n/4", None),
    (lambda: schiffli.check("flower.t15", needles="missing.npf"), schiffli.FileError,
     "missing.npf: no such file", "missing.npf"),
    (lambda: schiffli.check("flower.t15", needles="rows.npf:5"), schiffli.FileError,
     "rows.npf: there is no pattern 5 (the file holds 2)", "rows.npf"),
    (lambda: schiffli.check("flower.t15", machine="missing.json"), schiffli.FileError,
     "missing.json: no such file", "missing.json"),
    (lambda: schiffli.check("rows.npf", repeat="8/4"), schiffli.UsageError,
     "a machine checks how a design fits, and rows.npf holds no design", None),
    (lambda: schiffli.check("rows.npf", float_limit=10), schiffli.UsageError,
     "a float limit measures its floats, and rows.npf holds no design", None),
    (lambda: schiffli.check("flower.t15", repeat="6/4"), schiffli.UsageError,
     "--repeat: 6/4 is not a repeat of a 4/4 machine: 4/4, 8/4, 12/4, ...", None),
])
def test_a_check_that_cannot_run_fails_as_the_command_fails(call, kind, message, path,
                                                            folder: Path, flower):
    schiffli.write(flower, "flower.t15")
    schiffli.write_npf("rows.npf", [schiffli.NeedlePattern(1008)] * 2)
    (folder / "notes.txt").write_text("no design")
    with pytest.raises(kind) as caught:
        call()
    assert str(caught.value).startswith(message)
    assert caught.value.path == path


# The machine's needle file fails as any file does: the offset of its damage
# comes with it.
def test_a_damaged_needle_file_of_the_machine_fails_with_its_offset(folder: Path, flower):
    schiffli.write(flower, "flower.t15")
    (folder / "cut.npf").write_bytes(bytes(250))
    with pytest.raises(schiffli.FileError) as caught:
        schiffli.check("flower.t15", needles="cut.npf")
    assert str(caught.value) == \
        "cut.npf: at byte 128: the last record is cut short (122 of 128 bytes)"
    assert (caught.value.path, caught.value.offset) == ("cut.npf", 128)
