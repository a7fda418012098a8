"""Design.stitches: the library's own stitches as a NumPy record array."""

import gc

import numpy as np
import pytest

import schiffli


def test_the_record_has_the_fields_of_the_stitch_model():
    dtype = schiffli.STITCH_DTYPE
    assert dtype.names == ("type", "x", "y", "color", "code", "arg1", "arg2")
    assert [dtype[name].str[1:] for name in dtype.names] == \
        ["u1", "i2", "i2", "u1", "u1", "i2", "i2"]
    assert dtype.itemsize == 12
    assert schiffli.FIELDS == dtype.names
    assert schiffli.Stitch._fields == dtype.names


def test_the_array_views_the_design_in_place(flower):
    first, second = flower.stitches, flower.stitches
    assert np.shares_memory(first, second)
    first["color"] = 7
    assert (flower.stitches["color"] == 7).all()
    schiffli.write(flower, "recoloured.csv")
    assert (schiffli.read("recoloured.csv").stitches["color"] == 7).all()


def test_an_array_outlives_its_design_and_its_old_stitches(flower):
    expected = flower.stitches.copy()
    kept = flower.stitches
    flower.stitches = flower.stitches[:3]
    assert len(flower) == 3
    assert not np.shares_memory(kept, flower.stitches)
    del flower
    gc.collect()
    assert (kept == expected).all()


def test_iteration_length_and_index_give_stitches_in_order(flower):
    stitches = list(flower)
    assert len(stitches) == len(flower) == len(flower.stitches)
    assert stitches[0] == flower[0] == schiffli.Stitch(*flower.stitches[0].tolist())
    assert stitches[-1] == flower[-1]
    assert all(isinstance(s, schiffli.Stitch) for s in stitches)
    assert [s.x for s in stitches] == flower.stitches["x"].tolist()
    assert list(flower[10:20]) == stitches[10:20] and isinstance(flower[::2], schiffli.Design)


ROWS = [(schiffli.JUMP, 0, 0, 0, 0, 0, 0), (schiffli.STITCH, 30, -20, 2, 0, 0, 0),
        (schiffli.COMMAND_6, 30, -20, 2, 5, -300, 32767)]


def other_record() -> np.ndarray:
    """The rows as records with the fields in another order and of other widths."""
    records = np.zeros(len(ROWS), [("arg2", "i4"), ("arg1", "i8"), ("code", "i2"),
                                   ("color", "u2"), ("y", "i4"), ("x", "i4"), ("type", "i1")])
    for name, column in zip(schiffli.FIELDS, zip(*ROWS)):
        records[name] = column
    return records


@pytest.mark.parametrize("given", [ROWS, np.array(ROWS), np.array(ROWS, dtype=np.int16),
                                   other_record()],
                         ids=["tuples", "int64 rows", "int16 rows", "other record"])
def test_a_design_is_built_from_rows_or_records_of_any_width(given):
    assert list(schiffli.Design(given)) == [schiffli.Stitch(*r) for r in ROWS]


def test_records_may_leave_fields_out():
    design = schiffli.Design.from_records([{"type": schiffli.JUMP}, {"x": 30, "y": -20},
                                           ROWS[2]])
    assert list(design) == [schiffli.Stitch(*r) for r in
                            [(1, 0, 0, 0, 0, 0, 0), (0, 30, -20, 0, 0, 0, 0), ROWS[2]]]
    partial = np.zeros(2, dtype=[("x", "i4"), ("y", "i4")])
    partial["x"] = [1, 2]
    assert schiffli.Design(partial).stitches["x"].tolist() == [1, 2]


def test_an_array_of_the_record_itself_is_taken_as_it_is(flower):
    again = schiffli.Design(flower.stitches)
    assert again == flower
    assert not np.shares_memory(again.stitches, flower.stitches)
    every_other = schiffli.Design(flower.stitches[::2])
    assert list(every_other) == list(flower)[::2]


@pytest.mark.parametrize("given, message", [
    ([(0, 1.5, 0, 0, 0, 0, 0)], "stitch values must be integers, not float64"),
    ([(0, 40000, 0, 0, 0, 0, 0)], "stitch 0: x 40000 is outside -32768..32767"),
    ([ROWS[0], (256, 0, 0, 0, 0, 0, 0)], "stitch 1: type 256 is outside 0..255"),
    ([ROWS[0], ROWS[1], (0, 0, 0, -1, 0, 0, 0)], "stitch 2: color -1 is outside 0..255"),
    ([(0, 0, 0)], "stitch 0: 3 values, expected 7"),
    ([{"x": 1, "z": 2}], "stitch 0: no field z"),
    (np.zeros(2, dtype=[("x", "i2"), ("depth", "i2")]), "a stitch has no field depth"),
    (np.zeros((2, 3), dtype=int), "got an array of shape (2, 3)"),
    (np.zeros(2, dtype=[("x", "f8")]), "stitch field x holds float64, not integers"),
])
def test_values_a_stitch_cannot_hold_are_refused(given, message):
    with pytest.raises(schiffli.UsageError, match=message.replace("(", r"\(").replace(")", r"\)")):
        schiffli.Design(given)


def test_designs_compare_by_their_stitches(flower):
    assert flower == flower.copy()
    changed = flower.copy()
    changed.stitches["x"][5] += 1
    assert changed != flower
    assert schiffli.Design() == schiffli.Design([])
    assert len(schiffli.Design()) == 0
