"""Properties over pairs of C calls: one factory per value type, so each rule is written once."""

import re
from typing import Any, Callable, Iterable, List, Optional

from vexloutils import _support
from vexloutils._support import error_for, text_in
from vexloutils._vexlo_c import ffi, lib

_new = ffi.new


def _name(get: str) -> str:
    """The name a refused value's message gives: the C getter's, less its family
    ("vexlo_stage_tool_length" -> "tool_length")."""
    return re.sub(r"^vexlo_(line_feature|patch_feature|stage|display_state|cost_property|"
                  r"cost_driver_enum|version_data)_", "", get)


class _Scratch:
    """Out-parameters of one C type, lent and given back around each call: cheaper than a new
    one per read, and safe when threads or signal handlers read at the same time, as each
    borrower holds its own."""

    def __init__(self, ctype: str) -> None:
        self.ctype = ffi.typeof(ctype)
        self.free: List[Any] = []


_DOUBLE = _Scratch("double*")
_INT32 = _Scratch("int32_t*")


def _reader(get_call: Callable[..., int], scratch: _Scratch) -> Any:
    """The getter of a number: cffi reads a double as float and an int32_t as int."""
    free, ctype = scratch.free, scratch.ctype
    pop, push = free.pop, free.append

    def fget(self: Any) -> Any:
        out = pop() if free else _new(ctype)
        status = get_call(self._handle, out)
        value = out[0]
        push(out)
        if status:
            raise error_for(status)
        return value

    return fget


def _setter(set_call: Optional[Callable[..., int]], convert: Callable[[Any], Any]) -> Any:
    if set_call is None:
        return None

    def fset(self: Any, value: Any) -> None:
        status = set_call(self._handle, convert(value))
        if status:
            raise error_for(status)

    return fset


def double_property(get: str, set: Optional[str], doc: str) -> Any:
    """A float property: getter and setter named by their C calls."""
    return property(_reader(getattr(lib, get), _DOUBLE),
                    _setter(getattr(lib, set) if set else None,
                            lambda value: _support.double_in(value, _name(get))), doc=doc)


def int_property(get: str, set: Optional[str], doc: str) -> Any:
    """An int property of 32 bits."""
    return property(_reader(getattr(lib, get), _INT32),
                    _setter(getattr(lib, set) if set else None,
                            lambda value: _support.int32_in(value, _name(get))), doc=doc)


def bool_property(get: str, set: Optional[str], doc: str) -> Any:
    """A flag: 0 or 1 read as bool; anything Python calls true is stored as 1."""
    read = _reader(getattr(lib, get), _INT32)
    return property(lambda self: read(self) != 0,
                    _setter(getattr(lib, set) if set else None,
                            lambda value: 1 if value else 0), doc=doc)


def text_property(get: str, set: Optional[str], doc: str) -> Any:
    """A text: str or bytes in, str out (surrogateescape keeps bytes that are not UTF-8)."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None

    def fget(self: Any) -> str:
        return _support.read_text(get_call, self._handle)

    def fset(self: Any, value: _support.Text) -> None:
        data = text_in(value, _name(get))
        status = set_call(self._handle, data, len(data))  # type: ignore[misc]
        if status:
            raise error_for(status)

    return property(fget, fset if set_call else None, doc=doc)


def doubles_property(get: str, set: Optional[str], doc: str) -> Any:
    """A list of doubles: a new float64 array out, any sequence of numbers in."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None

    def fget(self: Any) -> Any:
        return _support.read_doubles(get_call, self._handle)

    def fset(self: Any, values: Iterable[float]) -> None:
        array = _support.doubles_in(values, _name(get))
        pointer = ffi.from_buffer("double[]", array) if len(array) else ffi.NULL
        status = set_call(self._handle, pointer, len(array))  # type: ignore[misc]
        if status:
            raise error_for(status)

    return property(fget, fset if set_call else None, doc=doc)


def ints_property(get: str, set: Optional[str], doc: str) -> Any:
    """A list of 32-bit ints: a Python list out, any sequence of ints in."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None

    def fget(self: Any) -> List[int]:
        return _support.read_ints(get_call, self._handle)

    def fset(self: Any, values: Iterable[int]) -> None:
        array, count = _support.ints_in(values, _name(get))
        status = set_call(self._handle, array, count)  # type: ignore[misc]
        if status:
            raise error_for(status)

    return property(fget, fset if set_call else None, doc=doc)
