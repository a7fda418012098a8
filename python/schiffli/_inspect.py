"""What the command's check and info tell about a file."""

import os
from typing import List, NamedTuple, Optional, Union

from . import _schiffli

Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


class Finding(NamedTuple):
    """One thing check found: level "problem" (the file will not run as meant)
    or "note" (it runs, but something is unusual), the byte offset it
    concerns (None for how the whole design fits the machine), and what it is.

    Example::

        for f in schiffli.check("rose.t15"):
            print(f.level, f.offset, f.message)
    """

    level: str
    offset: Optional[int]
    message: str


Finding.__module__ = "schiffli"


def text(value: Optional[Path]) -> str:
    return "" if value is None else os.fsdecode(value)


def check(path: Path, *, machine: Optional[Path] = None, needles: Optional[str] = None,
          repeat: Optional[str] = None) -> List[Finding]:
    """What `schiffli check` finds in a design, needle-pattern or design data
    file, in the order of the offsets. Given a machine profile (machine, a
    JSON file), a needle pattern (needles, "rows.npf" or "rows.npf:INDEX")
    or a repeat ("8/4"), the findings end with how the design fits that
    machine, as `check --machine --needles --repeat` tells it.

    Example::

        problems = [f for f in schiffli.check("rose.t15", repeat="8/4")
                    if f.level == "problem"]
    """
    return [Finding(*f) for f in _schiffli.check(path, text(machine), text(needles),
                                                  text(repeat))]
