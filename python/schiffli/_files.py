"""Design files read and written by extension, with the T15 settings."""

import os
from typing import Any, Dict, Union

from . import _schiffli
from ._design import Design

Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def read(path: Path, **settings: int) -> Design:
    """Reads a design by its file's extension, in any case: .t15, .pat (the
    machine files), .dst, .csv, .json (stitch lists).

    settings override the T15 settings for this call, by key in any case
    (max_stitch=80); see settings(). Raises FileError when the file cannot
    be read, is damaged or holds no stitches, or its extension names no
    format; UsageError for an unknown setting or a value that is no 32-bit
    integer.

    Example::

        design = schiffli.read("rose.t15", borer_offset_y=150)
    """
    return Design._of(_schiffli.read(path, **settings))


def write(design: Any, path: Path, **settings: int) -> None:
    """Writes a design (or anything Design() takes) by the file's extension,
    as read() knows them. The file is replaced only when complete: after a
    failure an existing file is as it was, and no file is left behind.

    Example::

        schiffli.write(design, "rose.pat")
    """
    if not isinstance(design, Design):
        design = Design(design)
    _schiffli.write(design._list, path, **settings)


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
