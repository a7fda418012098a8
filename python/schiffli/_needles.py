"""Needle patterns, their file (.NPF) and the design data file (.PSR)."""

import os
from typing import Any, Iterable, List, NamedTuple, Union

import numpy as np

from . import _schiffli
from ._design import as_records
from ._errors import UsageError

Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

#: One machine record of the design data file with the host's byte.
RECORD_DTYPE: np.dtype = _schiffli.RECORD_DTYPE

RAPPORT_LIMIT = 2 ** 32


def whole_bytes(needles: int) -> int:
    return (needles + 7) // 8 * 8


class NeedlePattern:
    """Which needles of the machine's row take part, one bool each, with a
    rapport value that the files keep and nothing interprets.

    ``needles`` is a NumPy bool array; changing it changes the pattern.
    The files store the needles as packed bytes; the bits after the last
    needle in its byte are kept (packed shows them) as long as the number
    of needles stays the same.

    Example::

        every_second = schiffli.NeedlePattern(np.arange(1008) % 2 == 0, rapport=2)
        print(every_second.needles.sum())  # 504
    """

    __module__ = "schiffli"
    __slots__ = ("_bits", "_count", "_rapport")

    def __init__(self, needles: Union[int, Any] = 0, rapport: int = 0):
        if isinstance(needles, (int, np.integer)):
            if needles < 0:
                raise UsageError(f"a pattern cannot have {needles} needles")
            values = np.zeros(int(needles), bool)
        else:
            values = np.asarray(needles)
            if values.ndim != 1 or (values.size and values.dtype.kind not in "biu") or (
                    values.dtype.kind in "iu" and ((values != 0) & (values != 1)).any()):
                raise UsageError("needles must be a number of needles or a one-dimensional "
                                 "array of bools (or of 0 and 1)")
        self._count = len(values)
        self._bits = np.zeros(whole_bytes(self._count), bool)
        self._bits[:self._count] = values
        self.rapport = rapport

    @classmethod
    def from_packed(cls, needles: int, data: bytes, rapport: int = 0) -> "NeedlePattern":
        """A pattern of needles from packed bytes as the files hold them: needle
        i is bit i % 8 of byte i // 8, lowest bit first.

        Example::

            all_on = schiffli.NeedlePattern.from_packed(1008, b"\\xff" * 126)
        """
        size = whole_bytes(needles) // 8
        if len(data) < size:
            raise UsageError(f"{needles} needles take {size} bytes, not {len(data)}")
        pattern = cls(0, rapport)
        pattern._count = needles
        pattern._bits = np.unpackbits(np.frombuffer(bytes(data[:size]), np.uint8),
                                      bitorder="little").astype(bool)
        return pattern

    @property
    def needles(self) -> np.ndarray:
        """One bool per needle, in place; assigning replaces the needles.

        Example::

            pattern.needles[::3] = True
        """
        return self._bits[:self._count]

    @needles.setter
    def needles(self, values: Any) -> None:
        replaced = NeedlePattern(values)
        self._count, self._bits = replaced._count, replaced._bits

    @property
    def rapport(self) -> int:
        """An unsigned 32-bit value the files keep (the needle-pattern file 16
        bits of it).

        Example::

            pattern.rapport = 2
        """
        return self._rapport

    @rapport.setter
    def rapport(self, value: int) -> None:
        if not isinstance(value, (int, np.integer)) or not 0 <= value < RAPPORT_LIMIT:
            raise UsageError(f"rapport {value!r} is not an unsigned 32-bit integer")
        self._rapport = int(value)

    @property
    def packed(self) -> bytes:
        """The needles as the files store them, spare bits included.

        Example::

            schiffli.NeedlePattern([True, False, True]).packed  # b"\\x05"
        """
        return np.packbits(self._bits, bitorder="little").tobytes()

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, NeedlePattern):
            return NotImplemented
        return (self._count, self.packed, self.rapport) == (other._count, other.packed,
                                                            other.rapport)

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        return (f"<schiffli.NeedlePattern of {self._count} needles, "
                f"{int(self.needles.sum())} working, rapport {self.rapport}>")


class DesignData(NamedTuple):
    """What a design data file holds: the needle patterns and the records.

    Example::

        data = schiffli.read_psr("rose.psr")
        print(len(data.patterns), data.records["code"])
    """

    patterns: List[NeedlePattern]
    records: np.ndarray


DesignData.__module__ = "schiffli"


def patterns_of(parts: Iterable[tuple]) -> List[NeedlePattern]:
    return [NeedlePattern.from_packed(n, data, rapport) for n, data, rapport in parts]


def parts_of(patterns: Iterable[NeedlePattern]) -> list:
    parts = []
    for i, pattern in enumerate(patterns):
        if not isinstance(pattern, NeedlePattern):
            raise UsageError(f"pattern {i} is a {type(pattern).__name__}, not a NeedlePattern")
        parts.append((len(pattern.needles), pattern.packed, pattern.rapport))
    return parts


def read_npf(path: Path) -> List[NeedlePattern]:
    """The needle patterns of a needle-pattern file (.NPF): 1008 needles each.

    Example::

        patterns = schiffli.read_npf("rows.npf")
    """
    return patterns_of(_schiffli.read_npf(path))


def write_npf(path: Path, patterns: Iterable[NeedlePattern]) -> None:
    """Writes a needle-pattern file, replacing it only when complete. The file
    keeps the first 1008 needles and 16 bits of the rapport; it takes two
    patterns at least, each of 1001 needles at least.

    Example::

        schiffli.write_npf("rows.npf", [schiffli.NeedlePattern(1008)] * 2)
    """
    _schiffli.write_npf(path, parts_of(patterns))


def read_psr(path: Path) -> DesignData:
    """What a design data file (.PSR) holds: the needle patterns whole, and the
    records as an array of RECORD_DTYPE.

    Example::

        patterns, records = schiffli.read_psr("rose.psr")
    """
    parts, records = _schiffli.read_psr(path)
    return DesignData(patterns_of(parts), records)


def write_psr(path: Path, patterns: Iterable[NeedlePattern], records: Any = ()) -> None:
    """Writes a design data file, replacing it only when complete. records: an
    array of RECORD_DTYPE, records with some of its fields, or rows of
    (value, code, arg1, arg2).

    Example::

        schiffli.write_psr("rose.psr", patterns, [(0, 6, 10, -5)])
    """
    rows = np.require(as_records(records, RECORD_DTYPE, "record"), requirements=["C", "A"])
    _schiffli.write_psr(path, parts_of(patterns), rows)
