"""Designs: ordered stitch lists, seen from Python as NumPy record arrays."""

from typing import Any, Iterable, Iterator, Mapping, NamedTuple, Optional, Sequence, Tuple, Union

import numpy as np

from . import _schiffli
from ._errors import UsageError

#: One stitch as the library holds it; an array of it views a design in place.
STITCH_DTYPE: np.dtype = _schiffli.STITCH_DTYPE
#: The field names in the order of every row, tuple and CSV line.
FIELDS = STITCH_DTYPE.names


class Stitch(NamedTuple):
    """One stitch, as iteration gives it.

    Example::

        for s in schiffli.read("rose.t15"):
            if s.type == schiffli.JUMP:
                print("jump to", s.x, s.y)
    """

    type: int
    x: int
    y: int
    color: int
    code: int
    arg1: int
    arg2: int


Stitch.__module__ = "schiffli"


def check_range(array: np.ndarray, names: Sequence[str], columns: Sequence[np.ndarray],
                what: str) -> None:
    """Raises UsageError naming the first value of a column that its field
    of array cannot hold."""
    for name, column in zip(names, columns):
        if column.dtype.kind not in "biu":
            raise UsageError(f"{what} field {name} holds {column.dtype}, not integers")
        limits = np.iinfo(array.dtype[name])
        bad = np.flatnonzero((column < limits.min) | (column > limits.max))
        if bad.size:
            i = int(bad[0])
            raise UsageError(f"{what} {i}: {name} {column[i]} is outside "
                             f"{limits.min}..{limits.max}")


def as_records(value: Any, dtype: np.dtype, what: str) -> np.ndarray:
    """value as a new or the same one-dimensional array of dtype: an array of
    dtype itself, a record array with some of its field names (the others 0),
    rows of integers in the order of its fields, or records as rows_of takes
    them."""
    if isinstance(value, np.ndarray) or hasattr(value, "__array__"):
        array = np.asarray(value)
    else:
        rows = rows_of(value, dtype.names, what)
        array = np.array(rows) if rows else np.zeros(0, dtype)
    if array.dtype == dtype and array.ndim == 1:
        return array
    if array.size == 0:
        return np.zeros(0, dtype)
    if array.dtype.names is not None and array.ndim == 1:
        unknown = sorted(set(array.dtype.names) - set(dtype.names))
        if unknown:
            raise UsageError(f"a {what} has no field {', '.join(unknown)} "
                             f"(known: {', '.join(dtype.names)})")
        names = array.dtype.names
        columns = [array[name] for name in names]
    elif array.ndim == 2 and array.shape[1] == len(dtype.names):
        if array.dtype.kind not in "biu":
            raise UsageError(f"{what} values must be integers, not {array.dtype}")
        names = dtype.names
        columns = list(array.T)
    else:
        raise UsageError(f"expected {what} records of {', '.join(dtype.names)}, or rows of "
                         f"{len(dtype.names)} integers; got an array of shape {array.shape}")
    records = np.zeros(len(columns[0]), dtype)
    check_range(records, names, columns, what)
    for name, column in zip(names, columns):
        records[name] = column
    return records


def rows_of(records: Iterable[Union[Sequence[int], Mapping[str, int]]],
            fields: Sequence[str], what: str) -> list:
    """Each record as a tuple in field order: a sequence of one value per
    field, or a mapping by field name (missing fields are 0)."""
    rows = []
    for i, record in enumerate(records):
        if isinstance(record, Mapping):
            unknown = sorted(set(record) - set(fields))
            if unknown:
                raise UsageError(f"{what} {i}: no field {', '.join(map(str, unknown))} "
                                 f"(known: {', '.join(fields)})")
            rows.append(tuple(record.get(name, 0) for name in fields))
        else:
            row = tuple(record)
            if len(row) != len(fields):
                raise UsageError(f"{what} {i}: {len(row)} values, expected {len(fields)} "
                                 f"({', '.join(fields)})")
            rows.append(row)
    return rows


def stitch_list(value: Any) -> "_schiffli.StitchList":
    if isinstance(value, Design):
        value = value.stitches
    records = as_records(value, STITCH_DTYPE, "stitch")
    return _schiffli.StitchList.from_array(np.require(records, requirements=["C", "A"]))


class Design:
    """An ordered list of stitches.

    ``stitches`` is a NumPy array of STITCH_DTYPE that views the stitches in
    place: changing it changes the design. Assigning to it takes any array of
    the same fields (in any order and width, missing fields 0) or rows of seven
    integers, checked against the widths of the fields; an array of
    STITCH_DTYPE is taken in one pass, anything else is converted.

    Example::

        design = schiffli.Design([(schiffli.JUMP, 0, 0, 0, 0, 0, 0),
                                  (schiffli.STITCH, 30, -20, 0, 0, 0, 0)])
        design.stitches["color"] = 1
    """

    __module__ = "schiffli"
    __slots__ = ("_list",)

    def __init__(self, stitches: Any = ()):
        self._list = stitch_list(stitches)

    @classmethod
    def _of(cls, stitches: "_schiffli.StitchList") -> "Design":
        design = cls.__new__(cls)
        design._list = stitches
        return design

    @classmethod
    def from_records(cls, records: Iterable[Union[Sequence[int], Mapping[str, int]]]
                     ) -> "Design":
        """A design from records: each a sequence of the seven fields in order,
        or a mapping from field names to values (missing fields are 0).

        Example::

            design = schiffli.Design.from_records(
                [{"type": schiffli.JUMP}, {"x": 30, "y": -20}])
        """
        return cls(list(records))

    @property
    def stitches(self) -> np.ndarray:
        """The stitches in place, an array of STITCH_DTYPE.

        Example::

            jumps = design.stitches[design.stitches["type"] == schiffli.JUMP]
        """
        return self._list.array()

    @stitches.setter
    def stitches(self, value: Any) -> None:
        self._list = stitch_list(value)

    def copy(self) -> "Design":
        """A design with stitches of its own.

        Example::

            flipped = design.copy(); flipped.stitches["x"] *= -1
        """
        return Design(self.stitches)

    def scaled(self, x: float, y: Optional[float] = None,
               about: Optional[Tuple[float, float]] = None) -> "Design":
        """A new design scaled by x across and y down (y=x when not given),
        about a point that stays in place: ``about``, or the centre of the
        box around the needle points. Points are rounded to whole units.

        Example::

            smaller = design.scaled(0.9)
        """
        return self._edited(scale=(x, x if y is None else y), about=about)

    def mirrored(self, axis: str, about: Optional[Tuple[float, float]] = None) -> "Design":
        """A new design mirrored: 'x' makes left and right change places,
        'y' top and bottom; about ``about`` or the centre of the needle
        points.

        Example::

            other_half = design.mirrored("x")
        """
        return self._edited(mirror=axis, about=about)

    def rotated(self, degrees: float, about: Optional[Tuple[float, float]] = None) -> "Design":
        """A new design turned clockwise as it is seen (y runs down), about
        ``about`` or the centre of the needle points.

        Example::

            turned = design.rotated(30, about=(0, 0))
        """
        return self._edited(rotate=degrees, about=about)

    def moved_to(self, x: float, y: float, origin: str = "first") -> "Design":
        """A new design moved so that its origin lies at (x, y): its first
        needle point ('first'), or the 'centre' or top left 'corner' of the
        box around its needle points.

        Example::

            placed = design.moved_to(0, 0)
        """
        return self._edited(move_to=(x, y), origin=origin)

    def merged(self, other: "Design", at: Optional[Tuple[float, float]] = None,
               origin: str = "first") -> "Design":
        """A new design: this one, a colour stop, a jump and the other, whose
        colour numbers are raised to follow this one's. With ``at`` the
        other is moved so that its origin (as in moved_to) lies there.

        Example::

            pair = design.merged(design.mirrored("x"), at=(600, 0))
        """
        if not isinstance(other, Design):
            raise UsageError(f"merged takes a Design, not {type(other).__name__}")
        return self._edited(merge=other._list, at=at, origin=origin)

    def _edited(self, **edit: Any) -> "Design":
        return Design._of(_schiffli.edit(self._list, **edit))

    def __len__(self) -> int:
        return len(self._list)

    def __iter__(self) -> Iterator[Stitch]:
        return map(Stitch._make, self.stitches.tolist())

    def __getitem__(self, index: Union[int, slice]) -> Union[Stitch, "Design"]:
        if isinstance(index, slice):
            return Design(self.stitches[index])
        return Stitch._make(self.stitches[index].tolist())

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, Design):
            return NotImplemented
        return self._list == other._list

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        return f"<schiffli.Design of {len(self)} stitches>"
