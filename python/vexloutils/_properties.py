"""Properties over pairs of C calls: one factory per value type, so each rule is written once.

Each property learns its Python name once, when its class is made (__set_name__), and its
errors name it: a refused value as `tool_length must be a real number, not str`, a failure of
the library as `Stage.tool_length: ...`."""

from typing import Any, Callable, Iterable, List, Optional

from vexloutils import _support
from vexloutils._support import error_for, text_in
from vexloutils._vexlo_c import ffi, lib


class TextsProperty(property):
    """A list of texts: a list of str out, any iterable of str or bytes in."""


class UnitsProperty(property):
    """A list of processing units: a list out, any iterable of units or six-int tuples in."""


class _Named(property):
    """A property that knows its attribute and class names; `names` is shared with the
    getter and setter made for it, which read it only when they fail."""

    def __init__(self, fget: Any, fset: Any, doc: str, names: List[str]) -> None:
        super().__init__(fget, fset, doc=doc)
        self._names = names

    def __set_name__(self, owner: type, name: str) -> None:
        self._names[:] = [name, f"{owner.__name__}.{name}"]


class DoublesProperty(_Named):
    """A list of doubles: a float64 array out, any iterable of real numbers in."""


class IntsProperty(_Named):
    """A list of 32-bit ints: a list out, any iterable of integers in."""


_UNREAD_INT = -2**31


def _reader(get: str, names: List[str]) -> Any:
    """The getter of a number: one call of the module's own function for the C getter, which
    returns the number (a double as float, an int32_t as int) and keeps the status for the
    calling thread; the status is asked for only when the value is what a failed call leaves
    (NaN, INT32_MIN), so a read lends no out-parameter and makes one C call."""
    read = getattr(lib, "vexlo_python_get_" + get[len("vexlo_"):])
    status_of_read = lib.vexlo_python_read_status

    def failed() -> None:
        status = status_of_read()
        if status:
            raise error_for(status, names[1])

    def fget_double(self: Any) -> float:
        value = read(self._handle)
        if value != value:  # NaN: a value, or what a failed call left
            failed()
        return value  # type: ignore[no-any-return]

    def fget_int(self: Any) -> int:
        value = read(self._handle)
        if value == _UNREAD_INT:
            failed()
        return value  # type: ignore[no-any-return]

    return fget_double if ffi.typeof(read).result is ffi.typeof("double") else fget_int


def _setter(set_call: Optional[Callable[..., int]], convert: Callable[[Any, str], Any],
            names: List[str]) -> Any:
    if set_call is None:
        return None

    def fset(self: Any, value: Any) -> None:
        status = set_call(self._handle, convert(value, names[0]))
        if status:
            raise error_for(status, names[1])

    return fset


def _number_property(get: str, set: Optional[str], doc: str,
                     convert: Callable[[Any, str], Any]) -> Any:
    names = [get, get]
    return _Named(_reader(get, names),
                  _setter(getattr(lib, set) if set else None, convert, names), doc, names)


def double_property(get: str, set: Optional[str], doc: str) -> Any:
    """A float property: getter and setter named by their C calls; any real number but bool
    goes in."""
    return _number_property(get, set, doc, _support.double_in)


def int_property(get: str, set: Optional[str], doc: str) -> Any:
    """An int property of 32 bits: an id, a type or a count, so bool is refused."""
    return _number_property(get, set, doc, _support.int32_in)


def bool_property(get: str, set: Optional[str], doc: str) -> Any:
    """A flag: 0 or 1 read as bool; a bool goes in as 1 or 0, an int of 32 bits as it is (the
    C interface stores 1 for anything but 0)."""
    names = [get, get]
    read = _reader(get, names)
    return _Named(lambda self: read(self) != 0,
                  _setter(getattr(lib, set) if set else None, _support.flag_in, names), doc, names)


def text_property(get: str, set: Optional[str], doc: str) -> Any:
    """A text: str or bytes in, str out (surrogateescape keeps bytes that are not UTF-8)."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None
    names = [get, get]

    def fget(self: Any) -> str:
        return _support.read_text(get_call, self._handle, names[1])

    def fset(self: Any, value: _support.Text) -> None:
        data = text_in(value, names[0])
        status = set_call(self._handle, data, len(data))  # type: ignore[misc]
        if status:
            raise error_for(status, names[1])

    return _Named(fget, fset if set_call else None, doc, names)


def doubles_property(get: str, set: Optional[str], doc: str) -> Any:
    """A list of doubles: a new float64 array out, any sequence or iterable of real numbers in,
    converted element by element."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None
    names = [get, get]

    def fget(self: Any) -> Any:
        return _support.read_doubles(get_call, self._handle, names[1])

    def fset(self: Any, values: Iterable[float]) -> None:
        array = _support.doubles_in(values, names[0], copy=False)
        pointer = ffi.from_buffer("double[]", array) if len(array) else ffi.NULL
        status = set_call(self._handle, pointer, len(array))  # type: ignore[misc]
        if status:
            raise error_for(status, names[1])

    return DoublesProperty(fget, fset if set_call else None, doc, names)


def ints_property(get: str, set: Optional[str], doc: str) -> Any:
    """A list of 32-bit ints: a Python list out, any sequence or iterable of integers in."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None
    names = [get, get]

    def fget(self: Any) -> List[int]:
        return _support.read_ints(get_call, self._handle, names[1])

    def fset(self: Any, values: Iterable[int]) -> None:
        array, count = _support.ints_in(values, names[0])
        status = set_call(self._handle, array, count)  # type: ignore[misc]
        if status:
            raise error_for(status, names[1])

    return IntsProperty(fget, fset if set_call else None, doc, names)
