"""Failures are Python's: every status of the interface as its exception, texts of any bytes,
and bad arguments refused before they reach the library."""

import subprocess
import sys

import numpy
import pytest

import vexloutils as vx
from vexloutils import _support
from vexloutils._vexlo_c import ffi, lib

STATUSES = [
    (lib.VEXLO_ERROR_NULL_ARGUMENT, vx.NullArgumentError, TypeError),
    (lib.VEXLO_ERROR_WRONG_HANDLE, vx.WrongHandleError, TypeError),
    (lib.VEXLO_ERROR_NO_MEMORY, vx.OutOfMemoryError, MemoryError),
    (lib.VEXLO_ERROR_BUFFER_TOO_SMALL, vx.BufferTooSmallError, ValueError),
    (lib.VEXLO_ERROR_INDEX_OUT_OF_RANGE, vx.IndexOutOfRangeError, IndexError),
    (lib.VEXLO_ERROR_LIST_TOO_LONG, vx.ListTooLongError, ValueError),
    (lib.VEXLO_ERROR_INVALID_ARGUMENT, vx.InvalidArgumentError, ValueError),
    (lib.VEXLO_ERROR_INTERNAL, vx.InternalError, RuntimeError),
    (-99, vx.InternalError, RuntimeError),
]


@pytest.mark.parametrize("status,cls,builtin", STATUSES, ids=lambda v: getattr(v, "__name__", str(v)))
def test_every_status_has_its_exception(status, cls, builtin):
    lib.vexlo_clear_last_error()
    error = _support.error_for(status)
    assert type(error) is cls and isinstance(error, builtin) and isinstance(error, vx.VexloError)
    assert error.status == status
    assert str(error) == ffi.string(lib.vexlo_status_text(status)).decode()
    assert str(error) != "no error"


# Statuses the interface really returns, raised with the interface's own text naming the call.
def _null_argument():
    _support.check(lib.vexlo_line_feature_set_fid(ffi.NULL, 1))


def _wrong_handle():
    stage = vx.Stage()
    _support.check(lib.vexlo_line_feature_set_fid(ffi.cast("vexlo_line_feature*", stage._handle), 1))


def _buffer_too_small():
    line = vx.LineFeature(1.0, "long name")
    size = ffi.new("size_t*")
    _support.check(lib.vexlo_line_feature_name(line._handle, ffi.new("char[]", 2), 2, size))


def _index():
    vx.Stage().cost_property(0)


def _index_from_the_end():
    stage = vx.Stage()
    stage.add_cost_property(None)
    stage.add_cost_property(None)
    stage.set_cost_property(-3, None)


def _invalid_argument():
    _support.check(lib.vexlo_line_feature_set_name(vx.LineFeature()._handle, ffi.NULL, 5))


RAISED = [
    (_null_argument, TypeError, "vexlo_line_feature_set_fid"),
    (_wrong_handle, TypeError, "vexlo_line_feature_set_fid"),
    (_buffer_too_small, ValueError, "vexlo_line_feature_name"),
    (_index, IndexError, "Stage.cost_property: index 0 outside the 0 cost property entries"),
    (_index_from_the_end, IndexError, "Stage.set_cost_property: index -3 outside the 2 cost property entries"),
    (_invalid_argument, (ValueError, TypeError), "vexlo_line_feature_set_name"),
]


@pytest.mark.parametrize("call,builtin,name", RAISED, ids=lambda v: getattr(v, "__name__", str(v)))
def test_statuses_from_the_interface(call, builtin, name):
    with pytest.raises(builtin) as caught:
        call()
    assert name in str(caught.value)


def test_memory_running_out_is_a_memory_error():
    # A name of 256 MiB exists before the address space is capped; its copy in the library
    # cannot be made. A child process, so that the cap stays there.
    script = (
        "import resource, vexloutils\n"
        "line = vexloutils.LineFeature()\n"
        "name = b'x' * (256 << 20)\n"
        "used = int(open('/proc/self/statm').read().split()[0]) * resource.getpagesize()\n"
        "resource.setrlimit(resource.RLIMIT_AS, (used + (64 << 20),) * 2)\n"
        "try:\n"
        "    line.name = name\n"
        "except MemoryError as error:\n"
        "    print(type(error).__name__, line.name == '')\n"
    )
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            cwd=None, timeout=120)
    if "AddressSanitizer" in result.stderr:
        pytest.skip("the address space cap does not apply under AddressSanitizer")
    assert result.stdout.strip() == "OutOfMemoryError True", result.stderr


TEXTS = ["plain", "caf\u00e9 \u4e2d", "", "nul\x00inside", b"\xff\xfe not utf-8 \xc3", "\udcff\udc80"]


@pytest.mark.parametrize("text", TEXTS, ids=repr)
def test_texts_read_and_written_back_are_unchanged(text):
    raw = text if isinstance(text, bytes) else text.encode("utf-8", "surrogateescape")
    line, stage, prop = vx.LineFeature(), vx.Stage(), vx.CostProperty()
    for obj, attr in ((line, "name"), (stage, "description"), (stage, "type_string"), (prop, "name")):
        setattr(obj, attr, text)
        read = getattr(obj, attr)
        assert isinstance(read, str) and read.encode("utf-8", "surrogateescape") == raw
        setattr(obj, attr, read)
        assert getattr(obj, attr) == read


BAD_ARGUMENTS = [
    (lambda: setattr(vx.LineFeature(), "name", 5), TypeError),
    (lambda: setattr(vx.LineFeature(), "name", "\ud800"), UnicodeEncodeError),
    (lambda: setattr(vx.LineFeature(), "fid", 2**31), OverflowError),
    (lambda: setattr(vx.LineFeature(), "fid", "1"), TypeError),
    (lambda: setattr(vx.LineFeature(), "fid", 1.5), TypeError),
    (lambda: setattr(vx.LineFeature(), "length", "1"), TypeError),
    (lambda: setattr(vx.LineFeature(), "bbox", "abc"), TypeError),
    (lambda: setattr(vx.LineFeature(), "bbox", [[1.0, 2.0]]), TypeError),
    (lambda: setattr(vx.LineFeature(), "bbox", numpy.zeros((2, 2))), ValueError),
    (lambda: setattr(vx.LineFeature(), "bbox", 3.0), TypeError),
    (lambda: setattr(vx.LineFeature(), "bbox", ["a"]), TypeError),
    (lambda: setattr(vx.LineFeature(), "included_feature_ids", [1.5]), TypeError),
    (lambda: setattr(vx.LineFeature(), "included_feature_ids", [2**31]), OverflowError),
    (lambda: setattr(vx.LineFeature(), "tip_group", 1), AttributeError),
    (lambda: setattr(vx.LineFeature(), "processing_units", [(1,) * 7]), TypeError),
    (lambda: vx.LineFeature.from_record("record"), TypeError),
    (lambda: vx.Stage(5), TypeError),
    (lambda: vx.DisplayState(1, 2, 3), TypeError),
    (lambda: vx.Stage().copy_to(vx.LineFeature()), TypeError),
]


@pytest.mark.parametrize("call,error", BAD_ARGUMENTS, ids=range(len(BAD_ARGUMENTS)))
def test_bad_arguments_are_refused_and_change_nothing(call, error):
    with pytest.raises(error):
        call()


def test_a_refused_value_leaves_the_object_unchanged():
    line = vx.LineFeature(1.0, "kept")
    line.bbox = [1.0, 2.0]
    line.included_feature_ids = [3]
    for attr, value in (("bbox", ["x"]), ("included_feature_ids", [1, 2**40]), ("name", 3)):
        with pytest.raises((TypeError, OverflowError)):
            setattr(line, attr, value)
    assert (line.name, line.bbox.tolist(), line.included_feature_ids) == ("kept", [1.0, 2.0], [3])


SEQUENCES = {
    "list": lambda: [1, 2.5, 3],
    "tuple": lambda: (1.0,),
    "range": lambda: range(4),
    "int32 array": lambda: numpy.arange(5, dtype=numpy.int32),
    "strided float32": lambda: numpy.arange(6, dtype=numpy.float32)[::2],
    "iterator": lambda: iter([1.0, 2.0]),
    "generator": lambda: (value / 4 for value in range(3)),
    "empty": lambda: [],
}


@pytest.mark.parametrize("make", SEQUENCES.values(), ids=SEQUENCES.keys())
def test_doubles_go_in_from_any_sequence_and_come_out_float64(make):
    expected = numpy.array([float(value) for value in make()], dtype=numpy.float64)
    line, patch, stage = vx.LineFeature(), vx.PatchFeature(), vx.Stage()
    for obj, attr in ((line, "bbox"), (line, "processing_direction"), (patch, "bbox"),
                      (patch, "processing_direction"), (stage, "tipping_vector")):
        setattr(obj, attr, make())
        read = getattr(obj, attr)
        assert isinstance(read, numpy.ndarray) and read.dtype == numpy.float64 and read.ndim == 1
        assert read.tobytes() == expected.tobytes()
        read[:] = 99.0  # a copy: the object keeps its values
        assert getattr(obj, attr).tobytes() == expected.tobytes()


@pytest.mark.parametrize("obj,attr,value", [
    (vx.LineFeature(), "fid", "1"), (vx.PatchFeature(), "cut_length", "1"), (vx.Stage(), "tool_width", None),
    (vx.Stage(), "description", 3), (vx.Stage(), "tipping_vector", "abc"),
    (vx.LineFeature(), "included_feature_ids", [2**40]), (vx.CostProperty(), "value", "1"),
], ids=lambda v: v if isinstance(v, str) else None)
def test_refusals_name_the_attribute(obj, attr, value):
    with pytest.raises((TypeError, OverflowError)) as caught:
        setattr(obj, attr, value)
    assert str(caught.value).startswith(attr)


@pytest.mark.parametrize("attribute", ["length", "fid", "cutable_from_z", "name", "bbox", "included_feature_ids"])
def test_a_failed_read_names_the_attribute(attribute):
    # A feature whose handle is null: every read fails in the library, and says where.
    line = vx.LineFeature.__new__(vx.LineFeature)
    line._handle = ffi.NULL
    with pytest.raises(vx.NullArgumentError) as caught:
        getattr(line, attribute)
    assert str(caught.value).startswith(f"LineFeature.{attribute}: ")
    assert caught.value.detail.startswith("vexlo_line_feature_")
