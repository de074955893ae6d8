"""Properties over pairs of C calls: one factory per value type, so each rule is written once."""

from typing import Any, Callable, Iterable, List, Optional

from vexloutils import _support
from vexloutils._support import error_for, text_in
from vexloutils._vexlo_c import ffi, lib

_new = ffi.new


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
    get_call = getattr(lib, get)

    def fget(self: Any) -> float:
        out = _new("double*")
        status = get_call(self._handle, out)
        if status:
            raise error_for(status)
        return out[0]  # type: ignore[no-any-return]

    return property(fget, _setter(getattr(lib, set) if set else None,
                                  lambda value: _support.double_in(value, get)), doc=doc)


def int_property(get: str, set: Optional[str], doc: str) -> Any:
    """An int property of 32 bits."""
    get_call = getattr(lib, get)

    def fget(self: Any) -> int:
        out = _new("int32_t*")
        status = get_call(self._handle, out)
        if status:
            raise error_for(status)
        return out[0]  # type: ignore[no-any-return]

    return property(fget, _setter(getattr(lib, set) if set else None,
                                  lambda value: _support.int32_in(value, get)), doc=doc)


def bool_property(get: str, set: Optional[str], doc: str) -> Any:
    """A flag: 0 or 1 read as bool; anything Python calls true is stored as 1."""
    get_call = getattr(lib, get)

    def fget(self: Any) -> bool:
        out = _new("int32_t*")
        status = get_call(self._handle, out)
        if status:
            raise error_for(status)
        return bool(out[0])

    return property(fget, _setter(getattr(lib, set) if set else None,
                                  lambda value: 1 if value else 0), doc=doc)


def text_property(get: str, set: Optional[str], doc: str) -> Any:
    """A text: str or bytes in, str out (surrogateescape keeps bytes that are not UTF-8)."""
    get_call = getattr(lib, get)
    set_call = getattr(lib, set) if set else None

    def fget(self: Any) -> str:
        return _support.read_text(get_call, self._handle)

    def fset(self: Any, value: _support.Text) -> None:
        data = text_in(value)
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
        array = _support.doubles_in(values)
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
        array, count = _support.ints_in(values)
        status = set_call(self._handle, array, count)  # type: ignore[misc]
        if status:
            raise error_for(status)

    return property(fget, fset if set_call else None, doc=doc)
