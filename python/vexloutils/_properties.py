"""Properties over pairs of C calls: one factory per value type, so each rule is written once.

Each property learns its Python name once, when its class is made (__set_name__), and its
errors name it: a refused value as `tool_length must be a real number, not str`, a failure of
the library as `Stage.tool_length: ...`."""

from typing import Any, Callable, Iterable, List, Optional

from vexloutils import _support
from vexloutils._support import error_for, text_in
from vexloutils._vexlo_c import ffi, lib

_new = ffi.new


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


class _Scratch:
    """Out-parameters of one C type, lent and given back around each call: cheaper than a new
    one per read, and safe when threads or signal handlers read at the same time, as each
    borrower holds its own."""

    def __init__(self, ctype: str) -> None:
        self.ctype = ffi.typeof(ctype)
        self.free: List[Any] = []


_DOUBLE = _Scratch("double*")
_INT32 = _Scratch("int32_t*")


def _reader(get_call: Callable[..., int], scratch: _Scratch, names: List[str]) -> Any:
    """The getter of a number: cffi reads a double as float and an int32_t as int."""
    free, ctype = scratch.free, scratch.ctype
    pop, push = free.pop, free.append

    def fget(self: Any) -> Any:
        out = pop() if free else _new(ctype)
        status = get_call(self._handle, out)
        value = out[0]
        push(out)
        if status:
            raise error_for(status, names[1])
        return value

    return fget


def _setter(set_call: Optional[Callable[..., int]], convert: Callable[[Any, str], Any],
            names: List[str]) -> Any:
    if set_call is None:
        return None

    def fset(self: Any, value: Any) -> None:
        status = set_call(self._handle, convert(value, names[0]))
        if status:
            raise error_for(status, names[1])

    return fset


def _number_property(get: str, set: Optional[str], doc: str, scratch: _Scratch,
                     convert: Callable[[Any, str], Any]) -> Any:
    names = [get, get]
    return _Named(_reader(getattr(lib, get), scratch, names),
                  _setter(getattr(lib, set) if set else None, convert, names), doc, names)


def double_property(get: str, set: Optional[str], doc: str) -> Any:
    """A float property: getter and setter named by their C calls; any real number but bool
    goes in."""
    return _number_property(get, set, doc, _DOUBLE, _support.double_in)


def int_property(get: str, set: Optional[str], doc: str) -> Any:
    """An int property of 32 bits: an id, a type or a count, so bool is refused."""
    return _number_property(get, set, doc, _INT32, _support.int32_in)


def bool_property(get: str, set: Optional[str], doc: str) -> Any:
    """A flag: 0 or 1 read as bool; a bool goes in as 1 or 0, an int of 32 bits as it is (the
    C interface stores 1 for anything but 0)."""
    names = [get, get]
    read = _reader(getattr(lib, get), _INT32, names)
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
        array = _support.doubles_in(values, names[0])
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
