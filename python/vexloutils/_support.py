"""What every class shares: statuses as exceptions, texts, lists and the two-call idiom."""

import struct
from typing import Any, Callable, Iterable, List, Optional, Union

import numpy
import numpy.typing

from vexloutils._vexlo_c import ffi, lib

Text = Union[str, bytes]
FloatArray = numpy.typing.NDArray[numpy.float64]

# Every text crosses as UTF-8; bytes that are not UTF-8 survive a read and a write back.
ENCODING = "utf-8"
ERRORS = "surrogateescape"


class VexloError(Exception):
    """A failure status of the C interface; `status` is the VEXLO_ERROR_* code and the
    message the interface's text of the failure."""

    status = lib.VEXLO_ERROR_INTERNAL

    def __init__(self, message: str, status: Optional[int] = None) -> None:
        """The failure's text; `status` where it is not the class's own."""
        super().__init__(message)
        if status is not None:
            self.status = status


class NullArgumentError(VexloError, TypeError):
    """VEXLO_ERROR_NULL_ARGUMENT: a required handle or pointer was null."""

    status = lib.VEXLO_ERROR_NULL_ARGUMENT


class WrongHandleError(VexloError, TypeError):
    """VEXLO_ERROR_WRONG_HANDLE: a handle of another kind."""

    status = lib.VEXLO_ERROR_WRONG_HANDLE


class OutOfMemoryError(VexloError, MemoryError):
    """VEXLO_ERROR_NO_MEMORY: memory ran out and nothing was changed."""

    status = lib.VEXLO_ERROR_NO_MEMORY


class BufferTooSmallError(VexloError, ValueError):
    """VEXLO_ERROR_BUFFER_TOO_SMALL: a result outgrew the buffer made for it."""

    status = lib.VEXLO_ERROR_BUFFER_TOO_SMALL


class IndexOutOfRangeError(VexloError, IndexError):
    """VEXLO_ERROR_INDEX_OUT_OF_RANGE: an index outside a list."""

    status = lib.VEXLO_ERROR_INDEX_OUT_OF_RANGE


class ListTooLongError(VexloError, ValueError):
    """VEXLO_ERROR_LIST_TOO_LONG: a list longer than a record's 32-bit count."""

    status = lib.VEXLO_ERROR_LIST_TOO_LONG


class InvalidArgumentError(VexloError, ValueError):
    """VEXLO_ERROR_INVALID_ARGUMENT: a count or length no object can hold."""

    status = lib.VEXLO_ERROR_INVALID_ARGUMENT


class InternalError(VexloError, RuntimeError):
    """VEXLO_ERROR_INTERNAL: any other failure inside the library."""

    status = lib.VEXLO_ERROR_INTERNAL


ERROR_CLASSES = {
    cls.status: cls
    for cls in (NullArgumentError, WrongHandleError, OutOfMemoryError, BufferTooSmallError,
                IndexOutOfRangeError, ListTooLongError, InvalidArgumentError, InternalError)
}


def error_for(status: int) -> VexloError:
    """The exception of a failure status, with the calling thread's last error as its text."""
    text = ffi.string(lib.vexlo_last_error()).decode(ENCODING, ERRORS)
    if not text:
        text = ffi.string(lib.vexlo_status_text(status)).decode(ENCODING, ERRORS)
    return ERROR_CLASSES.get(status, InternalError)(text, status)


def check(status: int) -> None:
    """Raises the exception of a failure status; VEXLO_OK returns."""
    if status != 0:
        raise error_for(status)


def text_in(value: Text, what: str = "text") -> bytes:
    """A str as UTF-8 (lone surrogates from surrogateescape back to their bytes), bytes as they
    are; anything else is a TypeError."""
    if isinstance(value, str):
        return value.encode(ENCODING, ERRORS)
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    raise TypeError(f"{what} must be str or bytes, not {type(value).__name__}")


def text_out(data: bytes) -> str:
    return data.decode(ENCODING, ERRORS)


def read_text(call: Callable[..., int], handle: Any) -> str:
    """A text read with the two-call idiom: the size, then the bytes."""
    size = ffi.new("size_t*")
    check(call(handle, ffi.NULL, 0, size))
    if size[0] == 0:
        return ""
    buffer = ffi.new("char[]", size[0])
    check(call(handle, buffer, size[0], size))
    return text_out(ffi.unpack(buffer, size[0]))


def read_int(call: Callable[..., int], handle: Any) -> int:
    out = ffi.new("int32_t*")
    check(call(handle, out))
    return int(out[0])


def read_double(call: Callable[..., int], handle: Any) -> float:
    out = ffi.new("double*")
    check(call(handle, out))
    return float(out[0])


def read_doubles(call: Callable[..., int], handle: Any) -> FloatArray:
    """A list of doubles straight into a new float64 array (two-call idiom)."""
    count = ffi.new("size_t*")
    check(call(handle, ffi.NULL, 0, count))
    values = numpy.empty(count[0], dtype=numpy.float64)
    if count[0]:
        check(call(handle, ffi.from_buffer("double[]", values, require_writable=True),
                   count[0], count))
    return values


def read_ints(call: Callable[..., int], handle: Any) -> List[int]:
    count = ffi.new("size_t*")
    check(call(handle, ffi.NULL, 0, count))
    if not count[0]:
        return []
    values = ffi.new("int32_t[]", count[0])
    check(call(handle, values, count[0], count))
    return list(ffi.unpack(values, count[0]))


def doubles_in(values: Iterable[float], what: str = "values") -> FloatArray:
    """Any sequence of numbers as a contiguous one-dimensional float64 array."""
    if isinstance(values, (str, bytes)):
        raise TypeError(f"{what} must be a sequence of numbers, not {type(values).__name__}")
    if not isinstance(values, numpy.ndarray) and not hasattr(values, "__len__"):
        values = list(values)
    try:
        array = numpy.ascontiguousarray(values, dtype=numpy.float64)
    except (TypeError, ValueError) as error:
        raise TypeError(f"{what} must be a sequence of numbers: {error}") from None
    if array.ndim != 1:
        raise ValueError(f"{what} must be one-dimensional, not of shape {array.shape}")
    return array


def ints_in(values: Iterable[int], what: str = "ids") -> Any:
    """Any sequence of integers as a C array of int32_t; values outside 32 bits are refused."""
    if isinstance(values, (str, bytes)):
        raise TypeError(f"{what} must be a sequence of integers, not {type(values).__name__}")
    items = list(values)
    for item in items:
        if isinstance(item, bool) or not isinstance(item, (int, numpy.integer)):
            raise TypeError(f"{what} must hold integers, not {type(item).__name__}")
        if not -2**31 <= int(item) < 2**31:
            raise OverflowError(f"{what}: {int(item)} does not fit in 32 bits")
    return ffi.new("int32_t[]", [int(item) for item in items]), len(items)


def int32_in(value: int, what: str) -> int:
    """An int of 32 bits; bool and other types are a TypeError, a larger value OverflowError."""
    if isinstance(value, bool) or not isinstance(value, (int, numpy.integer)):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not -2**31 <= int(value) < 2**31:
        raise OverflowError(f"{what}: {int(value)} does not fit in 32 bits")
    return int(value)


def double_in(value: float, what: str) -> float:
    if isinstance(value, (str, bytes)) or not isinstance(value, (int, float, numpy.number)):
        raise TypeError(f"{what} must be a number, not {type(value).__name__}")
    return float(value)


def same_doubles(a: Any, b: Any) -> bool:
    """Whether two doubles or arrays of doubles hold the same bits (NaN equal to itself)."""
    if isinstance(a, numpy.ndarray) or isinstance(b, numpy.ndarray):
        a = numpy.asarray(a, dtype=numpy.float64)
        b = numpy.asarray(b, dtype=numpy.float64)
        return a.shape == b.shape and a.tobytes() == b.tobytes()
    return struct.pack("<d", a) == struct.pack("<d", b)
