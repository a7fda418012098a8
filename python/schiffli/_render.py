"""Pictures of designs, drawn as the command's render draws them."""

import os
from typing import Any, Optional, Sequence, Union

from . import _schiffli
from ._design import Design
from ._errors import UsageError
from ._files import read
from ._examine import float_limit_of, text

Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

FORMATS = ("png", "svg", "pdf")


def is_path(value: Any) -> bool:
    return isinstance(value, (str, bytes, os.PathLike))


def color_list(colors: Union[None, str, Sequence[Optional[str]]]) -> str:
    """"#RRGGBB,,#RRGGBB" from a list in which None keeps a colour."""
    if colors is None or isinstance(colors, str):
        return colors or ""
    return ",".join("" if c is None else c for c in colors)


def count_of(value: Optional[int], name: str, least: int, most: int) -> int:
    if isinstance(value, bool) or not isinstance(value, int) or not least <= value <= most:
        raise UsageError(f"{name}={value!r}: a whole number from {least} to {most}")
    return value


def render(design: Union[Design, Path, Any], path_or_format: Union[Path, str] = "png", *,
           width: int = 1200, jumps: bool = True,
           colors: Union[None, str, Sequence[Optional[str]]] = None,
           background: Optional[str] = None, float_limit: Optional[float] = None,
           title: Optional[str] = None, machine: Optional[Path] = None,
           needles: Optional[str] = None, repeat: Optional[str] = None,
           from_needle: Optional[int] = None, count: Optional[int] = None,
           **settings: int) -> Optional[bytes]:
    """Draws a design (a Design, anything Design() takes, or the path of a
    design file, read with the T15 settings given) as `schiffli render`
    draws it. path_or_format "png", "svg" or "pdf" returns the picture as
    bytes; any other value is the path of a picture to write, in the format
    of its extension, replaced only when complete.

    width: pixels (points on a PDF page); jumps=False leaves the travel out;
    colors: "#RRGGBB" for colour numbers 0, 1, ... (None keeps one);
    background: "#RRGGBB" or "none" (white by default); float_limit: the
    millimetres above which a line is travel; title: the caption's lead
    (the file's name when a path is drawn). Given a machine profile, a
    needle pattern ("rows.npf:1") or a repeat ("8/4"), the picture is the
    fabric preview: a copy at each of count working needles (6 by default)
    from the first working one at or after needle from_needle on.

    Example::

        png = schiffli.render("rose.t15")
        schiffli.render(design, "rose.svg", colors=["#c00000", None, "#0050a0"])
        schiffli.render("rose.t15", "fabric.png", repeat="8/4", count=4)
    """
    fabric = bool(machine or needles or repeat)
    if not fabric and (from_needle is not None or count is not None):
        raise UsageError("from_needle and count choose the working needles of a fabric preview "
                         "(needles, repeat or machine)")
    if is_path(design):
        if title is None:
            title = os.path.basename(os.fsdecode(design))
        design = read(design, **settings)
    elif settings:
        raise UsageError("settings are for reading a design file; a Design is read already")
    elif not isinstance(design, Design):
        design = Design(design)
    if isinstance(width, bool) or not isinstance(width, int):
        raise UsageError(f"width={width!r}: a number of pixels")
    args = _schiffli.PictureArgs(
        width, bool(jumps), float_limit_of(float_limit), color_list(colors), background or "",
        title or "", text(machine), text(needles), text(repeat),
        0 if from_needle is None else count_of(from_needle, "from_needle", 0, 2 ** 32 - 1),
        _schiffli.FABRIC_COPIES if count is None else
        count_of(count, "count", 1, _schiffli.MAX_FABRIC_COPIES))
    if isinstance(path_or_format, str) and path_or_format.lower() in FORMATS:
        return _schiffli.render_bytes(design._list, path_or_format.lower(), args)
    _schiffli.render_file(design._list, path_or_format, args)
    return None
