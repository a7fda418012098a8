"""Design files read and written by extension, with the T15 settings."""

import os
import warnings
from typing import Any, Dict, Union

from . import _schiffli
from ._design import Design
from ._errors import ConversionWarning

Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def read(path: Path, *, strict: bool = False, **settings: int) -> Design:
    """Reads a design by its file's extension, in any case: .t15, .pat (the
    machine files), .dst, .csv, .json (stitch lists).

    A machine file that reads only in part (damaged records, a last record
    cut short) gives what it could, with a ConversionWarning naming the byte
    offset of its first problem as check() finds it; strict=True raises
    FileError instead.

    settings override the T15 settings for this call, by key in any case
    (max_stitch=80); see settings(). Raises FileError when the file cannot
    be read, is damaged or holds no stitches, or its extension names no
    format; UsageError for an unknown setting or a value that is no 32-bit
    integer.

    Example::

        design = schiffli.read("rose.t15", borer_offset_y=150)
    """
    stitches, damage = _schiffli.read(path, strict, **settings)
    if damage is not None:
        message, cause, offset = damage
        warnings.warn(ConversionWarning(message, _shown(path), cause, offset), stacklevel=2)
    return Design._of(stitches)


def write(design: Any, path: Path, *, verify: bool = True, strict: bool = False,
          long_stitch: str = "travel", **settings: int) -> None:
    """Writes a design (or anything Design() takes) by the file's extension,
    as read() knows them. The file is replaced only when complete: after a
    failure an existing file is as it was, and no file is left behind.

    As the command's convert does, the file written is read back and its
    needle points compared with the design's: each kind of change its format
    made (stitches left out, points added or moved, colour numbers) is one
    ConversionWarning. strict=True raises FileError for a change instead,
    and writes nothing; verify=False writes without reading back.

    A stitch longer than one record of T15, DST, EXP or JEF can move travels
    there by jumps and puts the needle down at its end (long_stitch="travel")
    or is stitched in equal parts, a needle point at each ("split"), as
    convert's --long-stitch; PAT and the stitch lists keep it whole, and
    "split" for them is a ValueError.

    Example::

        schiffli.write(design, "rose.pat")
    """
    mode = long_stitch.lower() if isinstance(long_stitch, str) else long_stitch
    if mode not in ("travel", "split"):
        raise ValueError(f'long_stitch must be "travel" or "split", not {long_stitch!r}')
    if not isinstance(design, Design):
        design = Design(design)
    for change in _schiffli.write(design._list, path, verify, strict, mode == "split",
                                  **settings):
        shown = _shown(path)
        warnings.warn(ConversionWarning(f"{shown}: {change}", shown, change), stacklevel=2)


def _shown(path: Path) -> str:
    """The path as the messages give it."""
    name = os.fspath(path)
    return os.fsdecode(name) if isinstance(name, bytes) else name


def settings(**settings: int) -> Dict[str, int]:
    """The eight T15 settings that a call with these settings uses, by key.

    Every call starts from the user's settings file,
    $XDG_CONFIG_HOME/schiffli/t15.ini (~/.config/schiffli/t15.ini by
    default; on Windows %APPDATA%\\schiffli\\t15.ini), else from
    /etc/schiffli/t15.ini, or from the file SCHIFFLI_SETTINGS_FILE names; it
    is read once, when the first call needs it, and the user's is created
    with the defaults where none exists and it can be made. The keyword
    settings of a call apply on top. A key is one of the eight, in
    any case; a value must be a 32-bit integer, and a 16-bit setting keeps
    its low 16 bits.

    Example::

        schiffli.settings(max_stitch=80)["MAX_STITCH"]  # 80
    """
    return _schiffli.settings(**settings)
