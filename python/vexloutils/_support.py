"""What every class shares: statuses as exceptions, texts, lists and the two-call idiom."""

import numbers
import operator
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
    detail = ""

    def __init__(self, message: str, status: Optional[int] = None) -> None:
        """The failure's text; `status` where it is not the class's own. `detail` is the C
        interface's own text of the failure, naming its call."""
        super().__init__(message)
        if status is not None:
            self.status = status

    def __reduce__(self) -> Any:
        return (type(self), (str(self), self.status))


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


# The classes are the package's: they show and pickle as vexloutils.IndexOutOfRangeError.
for _cls in (VexloError, NullArgumentError, WrongHandleError, OutOfMemoryError, BufferTooSmallError,
             IndexOutOfRangeError, ListTooLongError, InvalidArgumentError, InternalError):
    _cls.__module__ = "vexloutils"

ERROR_CLASSES = {
    cls.status: cls
    for cls in (NullArgumentError, WrongHandleError, OutOfMemoryError, BufferTooSmallError,
                IndexOutOfRangeError, ListTooLongError, InvalidArgumentError, InternalError)
}


def error_for(status: int, where: Optional[str] = None, reason: Optional[str] = None) -> VexloError:
    """The exception of a failure status. `where` names the caller's method or attribute, and
    `reason` says what failed in the caller's words (the index and the list's length where an
    index was refused; the status's own text without it); without `where` the text is the
    calling thread's last error, which names the C call. `detail` is that last error always."""
    detail = ffi.string(lib.vexlo_last_error()).decode(ENCODING, ERRORS)
    if reason is None:
        reason = ffi.string(lib.vexlo_status_text(status)).decode(ENCODING, ERRORS)
    text = f"{where}: {reason}" if where else (detail or reason)
    error = ERROR_CLASSES.get(status, InternalError)(text, status)
    error.detail = detail
    return error


def check(status: int, where: Optional[str] = None) -> None:
    """Raises the exception of a failure status; VEXLO_OK returns."""
    if status != 0:
        raise error_for(status, where)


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


_TOO_SMALL = lib.VEXLO_ERROR_BUFFER_TOO_SMALL


def read_text(call: Callable[..., int], handle: Any, where: Optional[str] = None) -> str:
    """A text read with the two-call idiom: the size, then the bytes, trimmed to the size the
    filling call reported, and read again when the text grew in between (another thread)."""
    size = ffi.new("size_t*")
    check(call(handle, ffi.NULL, 0, size), where)
    while size[0]:
        buffer = ffi.new("char[]", size[0])
        status = call(handle, buffer, size[0], size)
        if status != _TOO_SMALL:
            check(status, where)
            return text_out(ffi.unpack(buffer, size[0]))
    return ""


def read_int(call: Callable[..., int], handle: Any) -> int:
    out = ffi.new("int32_t*")
    check(call(handle, out))
    return int(out[0])


def read_double(call: Callable[..., int], handle: Any) -> float:
    out = ffi.new("double*")
    check(call(handle, out))
    return float(out[0])


def read_doubles(call: Callable[..., int], handle: Any, where: Optional[str] = None) -> FloatArray:
    """A list of doubles straight into a new float64 array (two-call idiom), trimmed to the
    count the filling call reported and read again when the list grew in between."""
    count = ffi.new("size_t*")
    check(call(handle, ffi.NULL, 0, count), where)
    while True:
        capacity = count[0]
        values = numpy.empty(capacity, dtype=numpy.float64)
        if not capacity:
            return values
        status = call(handle, ffi.from_buffer("double[]", values, require_writable=True),
                      capacity, count)
        if status != _TOO_SMALL:
            check(status, where)
            return values if count[0] == capacity else values[:count[0]].copy()


def read_ints(call: Callable[..., int], handle: Any, where: Optional[str] = None) -> List[int]:
    """A list of int32_t as a Python list, with read_doubles' rules."""
    count = ffi.new("size_t*")
    check(call(handle, ffi.NULL, 0, count), where)
    while count[0]:
        capacity = count[0]
        values = ffi.new("int32_t[]", capacity)
        status = call(handle, values, capacity, count)
        if status != _TOO_SMALL:
            check(status, where)
            return list(ffi.unpack(values, count[0]))
    return []


# What a list or a number that goes in may be: a real number, element by element converted
# to the C type. bool is an int to Python but a flag to the library, so it is refused where
# the C++ value is an id, a type, a length or a list of them, and accepted only by flag_in.
_FAST_REALS = (float, int)
_INTEGER_KINDS = "iu"
_REAL_KINDS = "iuf"
_INT32_MIN, _INT32_MAX = -2**31, 2**31 - 1


def _is_real(value: Any) -> bool:
    return (isinstance(value, numbers.Real) and not isinstance(value, (bool, numpy.bool_))) or (
        isinstance(value, numpy.ndarray) and value.ndim == 0 and value.dtype.kind in _REAL_KINDS)


def _is_integer(value: Any) -> bool:
    if isinstance(value, (bool, numpy.bool_)):
        return False
    try:
        operator.index(value)
    except TypeError:
        return False
    return True


def _items(values: Any, what: str, kind: str) -> List[Any]:
    """The elements of any iterable that is not a text, bytes or a lone number."""
    if values is None or isinstance(values, (str, bytes, bytearray, memoryview)):
        raise TypeError(f"{what} must be a sequence of {kind}, not {type(values).__name__}")
    try:
        return list(values)
    except TypeError:
        raise TypeError(f"{what} must be a sequence of {kind}, not {type(values).__name__}") from None


def _array_in(values: numpy.ndarray, what: str, kinds: str, kind: str) -> numpy.ndarray:
    if values.dtype.kind not in kinds:
        raise TypeError(f"{what} must hold {kind}, not an array of {values.dtype}")
    if values.ndim != 1:
        raise ValueError(f"{what} must be one-dimensional, not of shape {values.shape}")
    return values


def doubles_in(values: Iterable[float], what: str = "values", copy: bool = True) -> FloatArray:
    """Any sequence or iterable of real numbers (numpy arrays of any integer or floating dtype,
    strides or order too) as a new contiguous float64 array, converted element by element.
    Texts, bytes, None, bool, complex numbers and arrays of them are a TypeError. With `copy`
    false, for a caller that hands the values on at once (the interpreter lock held, so no
    thread changes them meanwhile), an array that already is contiguous native float64 comes
    back as it is."""
    if isinstance(values, numpy.ndarray):
        checked = _array_in(values, what, _REAL_KINDS, "real numbers")
        if copy:
            return numpy.array(checked, dtype=numpy.float64)
        return numpy.ascontiguousarray(checked, dtype=numpy.float64)
    items = _items(values, what, "real numbers")
    for index, item in enumerate(items):
        if type(item) not in _FAST_REALS and not _is_real(item):
            raise TypeError(f"{what}[{index}] must be a real number, not {type(item).__name__}")
    try:
        return numpy.array([float(item) for item in items], dtype=numpy.float64)
    except OverflowError:
        raise OverflowError(f"{what}: a value too large for a double") from None


def ints_in(values: Iterable[int], what: str = "ids") -> Any:
    """Any sequence or iterable of integers (numpy integer arrays too) as a C array of int32_t
    and its count; a value outside 32 bits is an OverflowError, anything but an integer a
    TypeError."""
    if isinstance(values, numpy.ndarray):
        array = _array_in(values, what, _INTEGER_KINDS, "integers")
        if array.size and (int(array.min()) < _INT32_MIN or int(array.max()) > _INT32_MAX):
            raise OverflowError(f"{what}: a value outside 32 bits")
        items = array.astype(numpy.int32).tolist()
    else:
        items = _items(values, what, "integers")
        for index, item in enumerate(items):
            if type(item) is not int and not _is_integer(item):
                raise TypeError(f"{what}[{index}] must be an int, not {type(item).__name__}")
            item = items[index] = operator.index(item)
            if not _INT32_MIN <= item <= _INT32_MAX:
                raise OverflowError(f"{what}[{index}]: {item} does not fit in 32 bits")
    return ffi.new("int32_t[]", items), len(items)


def int32_in(value: int, what: str) -> int:
    """An integer of 32 bits (numpy integers too); bool, floats and other types are a
    TypeError, a larger value an OverflowError."""
    if type(value) is not int and not _is_integer(value):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    value = operator.index(value)
    if not _INT32_MIN <= value <= _INT32_MAX:
        raise OverflowError(f"{what}: {value} does not fit in 32 bits")
    return value


def flag_in(value: Union[bool, int], what: str) -> int:
    """A flag or a value stored as the C++ int holds it: bool as 1 or 0, any other integer of
    32 bits unchanged."""
    if isinstance(value, (bool, numpy.bool_)):
        return 1 if value else 0
    return int32_in(value, what)


def double_in(value: float, what: str) -> float:
    """A real number as a double; bool, texts, None and complex numbers are a TypeError."""
    if type(value) is float:
        return value
    if type(value) is not int and not _is_real(value):
        raise TypeError(f"{what} must be a real number, not {type(value).__name__}")
    try:
        return float(value)
    except OverflowError:
        raise OverflowError(f"{what}: {value} is too large for a double") from None


def bits(value: float) -> bytes:
    """A double as its eight bytes: what a pickle carries, so that every protocol (0 writes a
    float as text) keeps the sign and payload of a NaN."""
    return struct.pack("<d", value)


def from_bits(data: bytes) -> float:
    """The double of eight bytes that bits() gave."""
    if not isinstance(data, bytes) or len(data) != 8:
        raise TypeError(f"a double's bits are eight bytes, not {data!r}")
    return float(struct.unpack("<d", data)[0])


def same_doubles(a: Any, b: Any) -> bool:
    """Whether two doubles or arrays of doubles hold the same bits (NaN equal to itself)."""
    if isinstance(a, numpy.ndarray) or isinstance(b, numpy.ndarray):
        a = numpy.asarray(a, dtype=numpy.float64)
        b = numpy.asarray(b, dtype=numpy.float64)
        return a.shape == b.shape and a.tobytes() == b.tobytes()
    return struct.pack("<d", a) == struct.pack("<d", b)
