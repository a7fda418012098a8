"""Fixtures shared by the tests: the schiffli command to compare with, and the
bundled sample design."""

import os
import shutil
import subprocess
from pathlib import Path

import pytest

import schiffli

REPOSITORY = Path(__file__).resolve().parents[2]
FORMATS = ["t15", "pat", "dst", "csv", "json"]


class Command:
    """The schiffli command, run in a folder of the test's own."""

    def __init__(self, program: str, folder: Path):
        self.program = program
        self.folder = folder

    def run(self, *args: str) -> subprocess.CompletedProcess:
        return subprocess.run([self.program, *map(str, args)], cwd=self.folder,
                              capture_output=True, text=True)

    def __call__(self, *args: str) -> str:
        done = self.run(*args)
        assert done.returncode == 0, done.stderr
        return done.stdout

    def failure(self, *args: str) -> str:
        """The one line a failing command prints, without its "schiffli: "."""
        done = self.run(*args)
        assert done.returncode != 0, done.stdout
        line = done.stderr.strip()
        assert line.startswith("schiffli: "), line
        return line[len("schiffli: "):]


@pytest.fixture(scope="session")
def command_program() -> str:
    program = os.environ.get("SCHIFFLI_COMMAND")
    assert program, "SCHIFFLI_COMMAND names the schiffli command to compare with"
    return program


@pytest.fixture
def command(command_program: str, tmp_path: Path) -> Command:
    return Command(command_program, tmp_path)


@pytest.fixture
def folder(tmp_path: Path, monkeypatch: pytest.MonkeyPatch) -> Path:
    """The test's folder, also the working directory, with the sample in it."""
    shutil.copy(REPOSITORY / "examples" / "flower.csv", tmp_path / "flower.csv")
    monkeypatch.chdir(tmp_path)
    return tmp_path


@pytest.fixture
def flower(folder: Path) -> schiffli.Design:
    return schiffli.read(folder / "flower.csv")


def pytest_report_header(config):
    return f"schiffli from {Path(schiffli.__file__).parent}"
