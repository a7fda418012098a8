"""Embroidery designs to and from schiffli embroidery machines.

Reads and writes T15 and PAT machine files, DST, and CSV or JSON stitch
lists; a design's stitches are a NumPy record array.

Example::

    import schiffli
    design = schiffli.read("rose.t15")
    print(len(design), design.stitches["x"].min())
    schiffli.write(design, "rose.pat")
"""

from ._design import FIELDS, STITCH_DTYPE, Design, Stitch
from ._errors import ConversionWarning, Error, FileError, SettingWarning, UsageError
from ._files import read, settings, write
from ._examine import DEFAULT_FLOAT_LIMIT_MM, Finding, check, info
from ._needles import (RECORD_DTYPE, DesignData, NeedlePattern, read_npf, read_psr, write_npf,
                       write_psr)
from ._render import render

#: Stitch types, the values of the type field.
STITCH, JUMP, COLOR_STOP, STOP, COMMAND_4, COMMAND_6, BORER_ON, BORER_OFF = 0, 1, 2, 3, 4, 6, 8, 9

__all__ = [
    "BORER_OFF", "BORER_ON", "COLOR_STOP", "COMMAND_4", "COMMAND_6", "ConversionWarning",
    "DEFAULT_FLOAT_LIMIT_MM",
    "FIELDS", "JUMP", "RECORD_DTYPE", "STITCH", "STITCH_DTYPE", "STOP", "check", "Design",
    "DesignData", "Error", "FileError", "Finding", "info", "NeedlePattern", "read", "read_npf",
    "read_psr", "render", "settings", "SettingWarning", "Stitch", "UsageError", "write",
    "write_npf", "write_psr",
]
