"""What the command's check and info tell about a file."""

import json
import os
from typing import Any, Dict, List, NamedTuple, Optional, Union

from . import _schiffli
from ._design import Design
from ._errors import UsageError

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
          repeat: Optional[str] = None, float_limit: Optional[float] = None) -> List[Finding]:
    """What `schiffli check` finds in a design, needle-pattern or design data
    file, in the order of the offsets. Given a machine profile (machine, a
    JSON file), a needle pattern (needles, "rows.npf" or "rows.npf:INDEX")
    or a repeat ("8/4"), the findings end with how the design fits that
    machine, as `check --machine --needles --repeat` tells it; with those or
    a float limit (millimetres, as `--float-limit`), the lines longer than
    it, floats to be cut by hand.

    Example::

        problems = [f for f in schiffli.check("rose.t15", repeat="8/4")
                    if f.level == "problem"]
    """
    limit = 0.0 if float_limit is None else float_limit_of(float_limit)
    return [Finding(*f) for f in _schiffli.check(path, text(machine), text(needles),
                                                  text(repeat), limit)]


#: Lines longer than this many millimetres are travel, not thread, unless told otherwise.
DEFAULT_FLOAT_LIMIT_MM: float = _schiffli.DEFAULT_FLOAT_LIMIT_MM


def float_limit_of(value: Optional[float]) -> float:
    """The float limit in millimetres as --float-limit takes it: above 0."""
    if value is None:
        return DEFAULT_FLOAT_LIMIT_MM
    try:
        limit = float(value)
    except (TypeError, ValueError):
        limit = float("nan")
    if not limit > 0:
        raise UsageError(f"float_limit={value!r}: the float limit is a number of millimetres "
                         f"above 0")
    return limit


def info(design: Union[Design, Path], *, float_limit: Optional[float] = None,
         machine: Optional[Path] = None, needles: Optional[str] = None,
         repeat: Optional[str] = None, working_needles: Optional[int] = None,
         **settings: int) -> Dict[str, Any]:
    """The figures of `schiffli info --json` as a dict: of a file (a design,
    or a needle-pattern or design data file) named by a path, with its name,
    format and size, or of a Design itself. float_limit: the millimetres
    above which a line is travel (20 by default). Given a machine profile,
    a needle pattern, a repeat or a number of working needles, a design's
    figures end with the production estimate for that machine. settings:
    the T15 settings for reading the file.

    Example::

        figures = schiffli.info("rose.t15", repeat="8/4")
        print(figures["boundingBox"]["widthMm"], figures["production"])
    """
    limit = float_limit_of(float_limit)
    if isinstance(design, Design):
        if machine or needles or repeat or working_needles or settings:
            raise UsageError("a machine and settings are for a design file; a Design has "
                             "its figures only")
        return json.loads(_schiffli.info_design(design._list, limit))
    if working_needles is not None and (
            isinstance(working_needles, bool) or not isinstance(working_needles, int) or
            not 0 < working_needles < 2 ** 32):
        raise UsageError(f"working_needles={working_needles!r}: a number of needles above 0")
    return json.loads(_schiffli.info_file(design, limit, text(machine), text(needles),
                                          text(repeat), working_needles or 0, **settings))
