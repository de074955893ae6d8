"""What goes in: every list and number converted element by element to its C type, or
refused with the object left as it was; property tests of the conversions and round trips."""

import copy
import fractions
import pickle
import struct

import numpy
import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import vexloutils as vx


def _record_setter(field):
    def set_field(record, values):
        setattr(record, field, values)
    return set_field


def _record_constructor(field):
    def set_field(record, values):
        # The constructor's conversion, the result swapped in so that the table reads it the
        # same way.
        made = vx.Record(**{field: values})
        setattr(record, field, getattr(made, field))
    return set_field


def _attribute(name):
    return (lambda obj, values: setattr(obj, name), lambda obj: getattr(obj, name))


def _as_doubles(value):
    return numpy.asarray(value, dtype=numpy.float64).tobytes()


def _as_ints(value):
    return list(value)


# Every list that goes in: the object it belongs to, how it is written and read back, and
# whether its elements are doubles or 32-bit ints.
LISTS = {}
for _cls in (vx.LineFeature, vx.PatchFeature):
    for _name in ("bbox", "processing_direction"):
        LISTS[f"{_cls.__name__}.{_name}"] = (_cls, _name, "doubles")
    LISTS[f"{_cls.__name__}.included_feature_ids"] = (_cls, "included_feature_ids", "ints")
LISTS["PatchFeature.included_trim_curves"] = (vx.PatchFeature, "included_trim_curves", "ints")
LISTS["Stage.tipping_vector"] = (vx.Stage, "tipping_vector", "doubles")
LISTS["DrawingStage.tipping_vector"] = (vx.DrawingStage, "tipping_vector", "doubles")
for _name in ("line_direction", "patch_direction", "bbox"):
    LISTS[f"Record.{_name}"] = (vx.Record, _name, "doubles")
    LISTS[f"Record({_name}=...)"] = (vx.Record, _name, "doubles constructor")
LISTS["Record.included_feature_ids"] = (vx.Record, "included_feature_ids", "ints")
LISTS["Record(included_feature_ids=...)"] = (vx.Record, "included_feature_ids", "ints constructor")

INTEGER_DTYPES = ["int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64",
                  ">i4", "<i8", ">u2"]
FLOAT_DTYPES = ["float16", "float32", "float64", "longdouble", ">f8", "<f4"]


def _fortran_column(dtype):
    block = numpy.asfortranarray(numpy.arange(12).reshape(3, 4).astype(dtype))
    return block[1]  # a row of a Fortran-ordered block: strided


# Inputs every list takes: name, maker, the values as Python numbers.
GOOD_INTEGERS = {
    "list": (lambda: [3, -4, 5], [3, -4, 5]),
    "tuple": (lambda: (7,), [7]),
    "range": (lambda: range(2, 6), [2, 3, 4, 5]),
    "generator": (lambda: (value * 2 for value in range(3)), [0, 2, 4]),
    "iterator": (lambda: iter([9, 8]), [9, 8]),
    "empty": (lambda: [], []),
    "numpy scalars": (lambda: [numpy.int8(-3), numpy.uint64(2**31 - 1)], [-3, 2**31 - 1]),
    "32-bit limits": (lambda: [-2**31, 2**31 - 1], [-2**31, 2**31 - 1]),
    **{f"{dtype} array": ((lambda dtype: lambda: numpy.array([1, 2, 120], dtype=dtype))(dtype), [1, 2, 120])
       for dtype in INTEGER_DTYPES},
    "strided int16": (lambda: numpy.arange(10, dtype=numpy.int16)[::3], [0, 3, 6, 9]),
    "reversed int64": (lambda: numpy.arange(4, dtype=numpy.int64)[::-1], [3, 2, 1, 0]),
    "Fortran-ordered int32": (lambda: _fortran_column("int32"), [4, 5, 6, 7]),
}
GOOD_REALS = {
    **GOOD_INTEGERS,
    "floats": (lambda: [0.5, -0.0, 1e300], [0.5, -0.0, 1e300]),
    "fractions": (lambda: [fractions.Fraction(1, 4)], [0.25]),
    "numpy floats": (lambda: [numpy.float32(1.5), numpy.float64(-2.25)], [1.5, -2.25]),
    "huge int": (lambda: [2**70], [float(2**70)]),
    **{f"{dtype} array": ((lambda dtype: lambda: numpy.array([0.5, -8.0, 3.0], dtype=dtype))(dtype),
                          [0.5, -8.0, 3.0]) for dtype in FLOAT_DTYPES},
    "strided float32": (lambda: numpy.arange(6, dtype=numpy.float32)[::2], [0.0, 2.0, 4.0]),
    "Fortran-ordered float64": (lambda: _fortran_column("float64"), [4.0, 5.0, 6.0, 7.0]),
    "0-d arrays": (lambda: [numpy.array(2.5), numpy.array(3)], [2.5, 3.0]),
}

# What every list refuses, and with which error.
BAD_LISTS = {
    "text": ("1.5", TypeError),
    "texts": (["1.5", "2e3"], TypeError),
    "bytes": (b"\x01\x02", TypeError),
    "bytearray": (bytearray(16), TypeError),
    "None": (None, TypeError),
    "None inside": ([1, None], TypeError),
    "a number": (3, TypeError),
    "complex": ([1j], TypeError),
    "complex array": (numpy.array([1 + 2j, 3]), TypeError),
    "text array": (numpy.array(["1", "2"]), TypeError),
    "bytes array": (numpy.array([b"1"]), TypeError),
    "object array": (numpy.array([1, None], dtype=object), TypeError),
    "bools": ([True, False], TypeError),
    "bool after ints": ([1, 2, True], TypeError),
    "bool array": (numpy.array([True, False]), TypeError),
    "numpy bool": ([numpy.bool_(True)], TypeError),
    "nested": ([[1, 2]], TypeError),
    "two-dimensional": (numpy.zeros((2, 2), dtype=numpy.int32), ValueError),
    "datetime array": (numpy.array(["2020-01-01"], dtype="datetime64[D]"), TypeError),
}
BAD_INTEGER_LISTS = {
    "floats": ([1.0], TypeError),
    "float array": (numpy.array([1.0, 2.0]), TypeError),
    "above 32 bits": ([1, 2**31], OverflowError),
    "below 32 bits": ([-2**31 - 1], OverflowError),
    "2**40": ([2**40], OverflowError),
    "int64 array above 32 bits": (numpy.array([0, 2**40]), OverflowError),
    "uint64 array above 32 bits": (numpy.array([2**63], dtype=numpy.uint64), OverflowError),
}
BAD_REAL_LISTS = {
    "int beyond a double": ([10**400], OverflowError),
}

# Start values no input in the tables holds, so an unchanged object shows.
START = {"doubles": [11.5, -12.25], "ints": [1111, -2222]}


def _kind(site):
    return LISTS[site][2].split()[0]


def _write(site, obj, values):
    cls, name, kind = LISTS[site]
    if kind.endswith("constructor"):
        _record_constructor(name)(obj, values)
    else:
        setattr(obj, name, values)


def _read(site, obj):
    cls, name, kind = LISTS[site]
    value = getattr(obj, name)
    if _kind(site) == "doubles":
        assert isinstance(value, numpy.ndarray) and value.dtype == numpy.float64 and value.ndim == 1
        assert value.flags.c_contiguous
        return value.tobytes()
    assert isinstance(value, list) and all(type(item) is int for item in value)
    return value


def _fresh(site):
    cls, name, kind = LISTS[site]
    obj = cls()
    setattr(obj, name, START[_kind(site)])
    return obj


def _expected(site, values):
    return _as_doubles(values) if _kind(site) == "doubles" else _as_ints(values)


GOOD_PAIRS = [(site, case) for site in LISTS
              for case in (GOOD_INTEGERS if _kind(site) == "ints" else GOOD_REALS)]


def _bad_table(site):
    return {**BAD_LISTS, **(BAD_INTEGER_LISTS if _kind(site) == "ints" else BAD_REAL_LISTS)}


BAD_PAIRS = [(site, case) for site in LISTS for case in _bad_table(site)]


@pytest.mark.parametrize("site,case", GOOD_PAIRS, ids=[f"{site}-{case}" for site, case in GOOD_PAIRS])
def test_every_list_takes_any_iterable_of_its_numbers(site, case):
    make, values = GOOD_REALS[case]
    obj = _fresh(site)
    _write(site, obj, make())
    assert _read(site, obj) == _expected(site, values)


@pytest.mark.parametrize("site,case", BAD_PAIRS, ids=[f"{site}-{case}" for site, case in BAD_PAIRS])
def test_every_list_refuses_what_is_not_its_numbers_and_stays_as_it_was(site, case):
    values, error = _bad_table(site)[case]
    obj = _fresh(site)
    before = _read(site, obj)
    with pytest.raises(error) as caught:
        _write(site, obj, values)
    assert str(caught.value).startswith(LISTS[site][1])
    assert _read(site, obj) == before


def test_processing_units_take_tuples_and_refuse_what_is_no_word():
    for cls in (vx.LineFeature, vx.PatchFeature, vx.Record):
        obj = cls()
        obj.processing_units = iter([(1, 2, 3, 4, 5, numpy.int16(6))])
        assert obj.processing_units == [vx.ProcessingUnit(1, 2, 3, 4, 5, 6)]
        for bad, error in (([(1, 2, 3, 4, 5, True)], TypeError), ([(1.5,)], TypeError),
                           ([(2**31,)], OverflowError), ("abc", TypeError), ([None], TypeError),
                           ([(1,) * 7], TypeError)):
            with pytest.raises(error):
                obj.processing_units = bad
            assert obj.processing_units == [vx.ProcessingUnit(1, 2, 3, 4, 5, 6)]


# Numbers: where each setter's C++ value is an id, a type, a length or a flag.
INT_SETTERS = [(vx.LineFeature, "fid"), (vx.LineFeature, "type"), (vx.PatchFeature, "fid"),
               (vx.PatchFeature, "type"), (vx.Stage, "stage_id"), (vx.Stage, "stage_type"),
               (vx.Record, "fid"), (vx.Record, "type"), (vx.Record, "tip_group")]
DOUBLE_SETTERS = [(vx.LineFeature, "length"), (vx.LineFeature, "area"), (vx.PatchFeature, "cut_length"),
                  (vx.PatchFeature, "form_length"), (vx.PatchFeature, "area"), (vx.Stage, "tool_length"),
                  (vx.Stage, "tool_height"), (vx.Stage, "tool_width"), (vx.CostProperty, "value"),
                  (vx.CostDriverEnum, "value"), (vx.Record, "length"), (vx.Record, "area"),
                  (vx.Record, "form_length"), (vx.Record, "reserved1"), (vx.Record, "reserved2")]
FLAG_SETTERS = [(vx.LineFeature, "cutable_from_z")] + [
    (lambda: vx.DisplayState(5, 5, 5, 5, 5, 5, 5, 5), name)
    for name in ("display_press_direction", "display_press_origin", "display_cam_directions",
                 "display_features")]

INT_GOOD = [(-2**31, -2**31), (2**31 - 1, 2**31 - 1), (numpy.int64(-9), -9), (numpy.uint8(200), 200)]
INT_BAD = [(True, TypeError), (numpy.bool_(False), TypeError), (1.0, TypeError), ("1", TypeError),
           (None, TypeError), (1j, TypeError), (numpy.float64(2), TypeError), (2**31, OverflowError),
           (-2**31 - 1, OverflowError), (2**40, OverflowError)]
DOUBLE_GOOD = [(3, 3.0), (numpy.float32(0.5), 0.5), (fractions.Fraction(3, 8), 0.375), (-0.0, -0.0),
               (2**70, float(2**70)), (numpy.int64(-4), -4.0)]
DOUBLE_BAD = [(True, TypeError), (numpy.bool_(True), TypeError), ("1.5", TypeError), (b"1", TypeError),
              (None, TypeError), (1j, TypeError), (numpy.complex128(1), TypeError), ([1.0], TypeError),
              (10**400, OverflowError)]


def _number_cases():
    for cls, name in INT_SETTERS:
        yield f"{cls.__name__}.{name}", cls, name, INT_GOOD, INT_BAD, 4321
    for cls, name in DOUBLE_SETTERS:
        yield f"{cls.__name__}.{name}", cls, name, DOUBLE_GOOD, DOUBLE_BAD, 43.25


NUMBER_CASES = list(_number_cases())


@pytest.mark.parametrize("case", NUMBER_CASES, ids=[case[0] for case in NUMBER_CASES])
def test_numbers_are_converted_or_refused(case):
    _, cls, name, good, bad, start = case
    obj = cls()
    for value, stored in good:
        setattr(obj, name, value)
        read = getattr(obj, name)
        assert type(read) is type(stored) and struct.pack("<d", read) == struct.pack("<d", stored)
    setattr(obj, name, start)
    for value, error in bad:
        with pytest.raises(error) as caught:
            setattr(obj, name, value)
        assert str(caught.value).startswith(name)
        assert getattr(obj, name) == start


@pytest.mark.parametrize("make,name", FLAG_SETTERS, ids=[name for _, name in FLAG_SETTERS])
def test_flags_take_bool(make, name):
    obj = make()
    for value, stored in ((True, True), (False, False), (1, True), (0, False), (numpy.bool_(True), True)):
        setattr(obj, name, value)
        assert getattr(obj, name) is stored
    for value in ("yes", None, 1.0, 2**40):
        with pytest.raises((TypeError, OverflowError)):
            setattr(obj, name, value)
        assert getattr(obj, name) is True


def test_display_state_takes_bool_as_its_values():
    state = vx.DisplayState(True, False, True, 3, False, -1, True, numpy.int32(7))
    assert state._values() == (1, 0, 1, 3, 0, -1, 1, 7)
    for toggle in ("set_display_all_ops", "set_colour_style", "set_label_enabled"):
        getattr(state, toggle)(False)
        getattr(state, toggle)(True)
        with pytest.raises(TypeError):
            getattr(state, toggle)("no")
    assert state._values() == (1, 0, 1, 3, 0, 1, 1, 1)
    state.set_display_process_flow_direction(4, False)
    assert state.show_process_dir == 2
    for bad in ((True, True), ("1", True), (1, "yes")):
        with pytest.raises(TypeError):
            state.set_display_process_flow_direction(*bad)
    for bad in (1.5, "1", None, 2**31):
        with pytest.raises((TypeError, OverflowError)):
            vx.DisplayState(bad, 0, 0, 0, 0, 0, 0, 0)


def test_refusals_in_the_record_constructor():
    for field, value, error in (("fid", True, TypeError), ("fid", 2**40, OverflowError),
                                ("length", "1", TypeError), ("bbox", ["1"], TypeError),
                                ("name", 5, TypeError), ("included_feature_ids", [2**40], OverflowError)):
        with pytest.raises(error):
            vx.Record(**{field: value})
    with pytest.raises(AttributeError):
        vx.Record().colour = 1  # type: ignore[attr-defined]


# ---- Property tests -----------------------------------------------------------------------

DOUBLE_BITS = st.integers(min_value=0, max_value=2**64 - 1).map(
    lambda bits: struct.unpack("<d", struct.pack("<Q", bits))[0])
DOUBLES = st.one_of(st.floats(allow_nan=True, allow_infinity=True), DOUBLE_BITS)
INT32 = st.integers(min_value=-2**31, max_value=2**31 - 1)
DOUBLE_SITES = [site for site in LISTS if _kind(site) == "doubles"]
INT_SITES = [site for site in LISTS if _kind(site) == "ints"]


def _bits(values):
    return b"".join(struct.pack("<d", value) for value in values)


@settings(max_examples=60, deadline=None)
@given(values=st.lists(DOUBLES, max_size=40), site=st.sampled_from(DOUBLE_SITES),
       form=st.sampled_from(["list", "tuple", "generator", "array", "strided", "big-endian"]))
def test_doubles_keep_their_bits_in_any_form(values, site, form):
    if form == "list":
        given_values = list(values)
    elif form == "tuple":
        given_values = tuple(values)
    elif form == "generator":
        given_values = (value for value in values)
    elif form == "array":
        given_values = numpy.array(values, dtype=numpy.float64)
    elif form == "strided":
        given_values = numpy.repeat(numpy.array(values, dtype=numpy.float64), 2)[::2]
    else:
        given_values = numpy.array(values, dtype=">f8")
    obj = _fresh(site)
    _write(site, obj, given_values)
    assert _read(site, obj) == _bits(values)


@settings(max_examples=60, deadline=None)
@given(values=st.lists(st.integers(min_value=-2**40, max_value=2**40), max_size=20),
       site=st.sampled_from(INT_SITES), as_array=st.booleans())
def test_ints_are_stored_or_refused_whole(values, site, as_array):
    obj = _fresh(site)
    given_values = numpy.array(values, dtype=numpy.int64) if as_array else values
    if all(-2**31 <= value < 2**31 for value in values):
        _write(site, obj, given_values)
        assert _read(site, obj) == values
    else:
        with pytest.raises(OverflowError):
            _write(site, obj, given_values)
        assert _read(site, obj) == START["ints"]


TEXTS = st.one_of(st.text(), st.binary())
RECORDS = st.builds(
    vx.Record, fid=INT32, name=TEXTS, name2=TEXTS, type=INT32, tip_group=INT32,
    included_feature_ids=st.lists(INT32, max_size=5),
    processing_units=st.lists(st.tuples(*[INT32] * 6).map(lambda words: vx.ProcessingUnit(*words)), max_size=3),
    length=DOUBLES, line_direction=st.lists(DOUBLES, max_size=5), area=DOUBLES, form_length=DOUBLES,
    patch_direction=st.lists(DOUBLES, max_size=5), reserved1=DOUBLES, reserved2=DOUBLES,
    bbox=st.lists(DOUBLES, max_size=5))

COPIES = {
    "copy.copy": copy.copy,
    "copy.deepcopy": copy.deepcopy,
    **{f"pickle {protocol}": (lambda protocol: lambda value: pickle.loads(pickle.dumps(value, protocol)))(protocol)
       for protocol in range(pickle.HIGHEST_PROTOCOL + 1)},
}


@settings(max_examples=60, deadline=None)
@given(record=RECORDS, how=st.sampled_from(sorted(COPIES)))
def test_records_copy_and_pickle_bit_for_bit(record, how):
    duplicate = COPIES[how](record)
    assert type(duplicate) is vx.Record and duplicate == record
    assert duplicate is not record and duplicate.bbox is not record.bbox


@settings(max_examples=40, deadline=None)
@given(record=RECORDS)
def test_records_through_features(record):
    line = vx.LineFeature.from_record(record)
    written = line.to_record()
    assert _bits([written.length, written.area]) == _bits([record.length, record.area])
    assert written.line_direction.tobytes() == _bits(record.line_direction)
    assert line.bbox.tobytes() == _bits(record.bbox)
    assert (written.fid, written.type, written.tip_group, written.included_feature_ids) == (
        record.fid, record.type, record.tip_group, record.included_feature_ids)


@settings(max_examples=40, deadline=None)
@given(label=st.text(max_size=12), tipping=st.lists(DOUBLES, max_size=6), sizes=st.tuples(DOUBLES, DOUBLES, DOUBLES),
       props=st.lists(st.one_of(st.none(), st.tuples(st.text(max_size=5), DOUBLES)), max_size=3),
       drawing=st.one_of(st.none(), st.tuples(DOUBLES, st.text(max_size=5))),
       copies=st.integers(min_value=0, max_value=2), how=st.sampled_from(sorted(COPIES)))
def test_stages_copy_and_pickle_every_stored_value(label, tipping, sizes, props, drawing, copies, how):
    if drawing is None:
        stage = vx.Stage(label)
    else:
        stage = vx.DrawingStage(label, vx.CostDriverEnum(*drawing))
    for _ in range(copies):
        stage.set_label(stage.label)  # labels the rule gave more than once
    stage.tipping_vector = tipping
    stage.tool_length, stage.tool_height, stage.tool_width = sizes
    stage.stage_id, stage.type_string, stage.description = -3, "t", "d"
    for prop in props:
        stage.add_cost_property(None if prop is None else vx.CostProperty(*prop))

    def state(value):
        drawn = ((_bits([value.drawing_type_value]), value.drawing_type_string)
                 if isinstance(value, vx.DrawingStage) else None)
        return (type(value), value.label, value.stage_id, value.type_string, value.description,
                value.tipping_vector.tobytes(), _bits([value.tool_length, value.tool_height, value.tool_width]),
                [None if prop is None else (prop.name, _bits([prop.value])) for prop in value.cost_properties],
                drawn)

    assert state(COPIES[how](stage)) == state(stage)


@settings(max_examples=40, deadline=None)
@given(value=DOUBLES, text=st.text(max_size=6), how=st.sampled_from(sorted(COPIES)))
def test_shared_values_copy_bit_for_bit(value, text, how):
    for original in (vx.CostProperty(text, value), vx.CostDriverEnum(value, text)):
        duplicate = COPIES[how](original)
        assert type(duplicate) is type(original) and duplicate == original
        assert _bits([duplicate.value]) == _bits([value])


@settings(max_examples=40, deadline=None)
@given(values=st.tuples(DOUBLES, DOUBLES, DOUBLES), direction=st.lists(DOUBLES, max_size=4),
       how=st.sampled_from(sorted(COPIES)))
def test_features_copy_and_pickle_bit_for_bit(values, direction, how):
    line, patch = vx.LineFeature(), vx.PatchFeature()
    line.length, line.area, _ = values
    patch.cut_length, patch.form_length, patch.area = values
    for feature in (line, patch):
        feature.processing_direction = direction
        feature.bbox = direction[::-1]
        duplicate = COPIES[how](feature)
        assert type(duplicate) is type(feature)
        for name in ("length", "area", "cut_length", "form_length"):
            if hasattr(feature, name):
                assert _bits([getattr(duplicate, name)]) == _bits([getattr(feature, name)]), name
        assert duplicate.processing_direction.tobytes() == _bits(direction)
        assert duplicate.bbox.tobytes() == _bits(direction[::-1])
