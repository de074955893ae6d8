"""Records to features and back: what the C++ classes read and write, field by field."""

import math

import numpy
import pytest

from vexloutils import LineFeature, PatchFeature, ProcessingUnit, Record

NAN = float("nan")

# Every field a value no other field holds; extremes where a conversion could lose them.
RECORDS = {
    "typical": Record(fid=11, name="trim line", type=7, tip_group=3, included_feature_ids=[21, 22, 23],
                      processing_units=[ProcessingUnit(1, 2, 3, 4, 5, 6)], length=12.25,
                      line_direction=[0.5, 0.25, 1.0], area=7.5, form_length=4.75,
                      patch_direction=[0.125, 0.0625], bbox=[1.5, 2.5, 3.5, 4.5, 5.5, 6.5]),
    "extremes": Record(fid=-2**31, name=b"\xe4\xff caf\xc3\xa9", type=2**31 - 1, tip_group=-7,
                       included_feature_ids=[2**31 - 1, -2**31, 0], length=NAN,
                       line_direction=[-0.0, math.inf, 1.0], area=-math.inf, form_length=5e-324,
                       patch_direction=[NAN, -1e308], bbox=[-0.0]),
    "empty": Record(fid=0, name="", type=0),
    "long lists": Record(fid=5, name="x" * 10000, type=1, included_feature_ids=range(100000),
                         line_direction=numpy.arange(100000, dtype=numpy.float64) / 3,
                         patch_direction=numpy.arange(100000, dtype=numpy.float64) * -7,
                         bbox=numpy.linspace(0, 1, 1000)),
}


def expected_line_record(given: Record) -> Record:
    """What LINEFEATURE(record).convertToVEXLOR_FEATURE writes: the scalars it read, both
    copies of the name, its direction into both arrays, zeros where a line has no value,
    no units (a record's units are never read) and no bounding box (never written)."""
    return Record(fid=given.fid, name=given.name, name2=given.name, type=given.type,
                  tip_group=given.tip_group, included_feature_ids=given.included_feature_ids,
                  length=given.length, line_direction=given.line_direction,
                  patch_direction=given.line_direction, area=given.area)


def expected_patch_record(given: Record) -> Record:
    return Record(fid=given.fid, name=given.name, name2=given.name, type=given.type,
                  tip_group=given.tip_group, included_feature_ids=given.included_feature_ids,
                  length=given.length, area=given.area, form_length=given.form_length,
                  patch_direction=given.patch_direction)


@pytest.mark.parametrize("case", RECORDS, ids=str)
def test_line_record_round_trip(case):
    given = RECORDS[case]
    line = LineFeature.from_record(given)
    assert line.to_record() == expected_line_record(given)
    numpy.testing.assert_array_equal(line.bbox, given.bbox)
    assert line.cutable_from_z == (len(given.line_direction) > 2 and given.line_direction[2] == 1.0)
    assert line.processing_units == []


@pytest.mark.parametrize("case", RECORDS, ids=str)
def test_patch_record_round_trip(case):
    given = RECORDS[case]
    patch = PatchFeature.from_record(given)
    assert patch.to_record() == expected_patch_record(given)
    assert patch.included_trim_curves == given.included_feature_ids
    numpy.testing.assert_array_equal(patch.bbox, given.bbox)


def test_written_units_keep_their_words():
    units = [ProcessingUnit(1, 2, 3, 4, 5, 6), ProcessingUnit(-1, -2, -3, -4, -5, 2**31 - 1)]
    for feature in (LineFeature(), PatchFeature()):
        feature.processing_units = units
        feature.add_processing_unit(ProcessingUnit(7, 8, 9, 10, 11, 12))
        assert feature.to_record().processing_units == units + [ProcessingUnit(7, 8, 9, 10, 11, 12)]


def test_update_from_record_appends_lists_and_replaces_scalars():
    line = LineFeature.from_record(RECORDS["typical"])
    line.update_from_record(Record(fid=99, name="b", type=3, tip_group=4, included_feature_ids=[1],
                                   length=2.0, line_direction=[9.0], area=3.0))
    assert (line.fid, line.type, line.tip_group, line.length, line.area) == (99, 3, 4, 2.0, 3.0)
    assert line.included_feature_ids == [21, 22, 23, 1]
    numpy.testing.assert_array_equal(line.processing_direction, [0.5, 0.25, 1.0, 9.0])
    assert line.cutable_from_z is False


def test_record_compares_doubles_bit_for_bit():
    assert Record(length=NAN) == Record(length=NAN)
    assert Record(length=0.0) != Record(length=-0.0)
    assert Record(bbox=[NAN]) == Record(bbox=[NAN])
    assert Record(bbox=[0.0]) != Record(bbox=[-0.0])
    assert Record(name="a") != Record(name2="a")


@pytest.mark.parametrize("field", ["fid", "type", "tip_group"])
def test_record_refuses_ints_outside_32_bits(field):
    with pytest.raises(OverflowError):
        Record(**{field: 2**31})
    with pytest.raises(TypeError):
        Record(**{field: "1"})
