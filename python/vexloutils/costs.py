"""Cost properties and cost drivers (VEXLOData::CostProperty, CostDriverEnum), shared objects.

Every Python object holds one share of its C++ object, as every stage entry does: the object
lives while any holder keeps it, and a change through one holder shows through all."""

from typing import Any, Optional

from vexloutils import _properties as p
from vexloutils._support import Text, bits, check, double_in, from_bits, same_doubles, text_in
from vexloutils._vexlo_c import ffi, lib


class CostProperty:
    """A named cost driver value (C++ VEXLOData::CostProperty) shared with the stages.

    `==` compares name and value, `shares_with` whether two objects share one property;
    `clone()` (and `copy.copy`,
    `copy.deepcopy`, `pickle`) makes a new property with the same name and value."""

    __slots__ = ("_handle", "__weakref__")

    def __init__(self, name: Text = "", value: float = 0.0) -> None:
        """CostProperty(name, value): a new property and its first share."""
        data = text_in(name, "name")
        out = ffi.new("vexlo_cost_property**")
        check(lib.vexlo_cost_property_create(data, len(data), double_in(value, "value"), out), "CostProperty()")
        self._handle = ffi.gc(out[0], lib.vexlo_cost_property_release)

    @classmethod
    def _take(cls, handle: Any) -> "CostProperty":
        """Wraps a handle the interface gave: its share becomes this object's."""
        prop = cls.__new__(cls)
        prop._handle = ffi.gc(handle, lib.vexlo_cost_property_release)
        return prop

    name = p.text_property("vexlo_cost_property_name", "vexlo_cost_property_set_name",
                           "The name, for every holder (name/setName).")
    value = p.double_property("vexlo_cost_property_value", "vexlo_cost_property_set_value",
                              "The value, for every holder (value/setValue).")
    share_count = p.int_property("vexlo_cost_property_share_count", None,
                                 "How many holders share the property: Python objects and stage entries "
                                 "(boost::shared_ptr::use_count).")

    def clone(self) -> "CostProperty":
        """clone(): a new property equal to this one."""
        out = ffi.new("vexlo_cost_property**")
        check(lib.vexlo_cost_property_clone(self._handle, out), "CostProperty.clone")
        return CostProperty._take(out[0])

    def shares_with(self, other: "CostProperty") -> bool:
        """Whether both objects hold a share of one property."""
        if not isinstance(other, CostProperty):
            raise TypeError(f"other must be a CostProperty, not {type(other).__name__}")
        out = ffi.new("int32_t*")
        check(lib.vexlo_cost_property_same(self._handle, other._handle, out), "CostProperty.shares_with")
        return bool(out[0])

    def __eq__(self, other: object) -> bool:
        """The same name and value (bit for bit), shared or not."""
        if not isinstance(other, CostProperty):
            return NotImplemented
        return same_doubles(self.value, other.value) and self.name == other.name

    # Shared and mutable: not hashable.
    __hash__ = None  # type: ignore[assignment]

    def __copy__(self) -> "CostProperty":
        return self.clone()

    def __deepcopy__(self, memo: Any) -> "CostProperty":
        return self.clone()

    def __reduce__(self) -> Any:
        return (_cost_property, (self.name, bits(self.value)))

    def __repr__(self) -> str:
        return f"CostProperty(name={self.name!r}, value={self.value!r})"


class CostDriverEnum:
    """One choice of a cost driver (C++ VEXLOData::CostDriverEnum), the drawing type of a
    drawing stage: a value and its text, shared with the drawing stages that hold it."""

    __slots__ = ("_handle", "__weakref__")

    def __init__(self, value: float = 0.0, text: Text = "") -> None:
        """CostDriverEnum(value, text): a new driver and its first share."""
        data = text_in(text, "text")
        out = ffi.new("vexlo_cost_driver_enum**")
        check(lib.vexlo_cost_driver_enum_create(double_in(value, "value"), data, len(data), out), "CostDriverEnum()")
        self._handle = ffi.gc(out[0], lib.vexlo_cost_driver_enum_release)

    value = p.double_property("vexlo_cost_driver_enum_value", "vexlo_cost_driver_enum_set_value",
                              "The number of the choice, for every holder (getValue/setValue).")
    text = p.text_property("vexlo_cost_driver_enum_string", "vexlo_cost_driver_enum_set_string",
                           "The text of the choice, for every holder (getString/setString).")
    share_count = p.int_property("vexlo_cost_driver_enum_share_count", None,
                                 "How many holders share the driver (boost::shared_ptr::use_count).")

    def copy(self) -> "CostDriverEnum":
        """The C++ copy constructor: a new driver with the same value and text."""
        out = ffi.new("vexlo_cost_driver_enum**")
        check(lib.vexlo_cost_driver_enum_copy(self._handle, out), "CostDriverEnum.copy")
        driver = CostDriverEnum.__new__(CostDriverEnum)
        driver._handle = ffi.gc(out[0], lib.vexlo_cost_driver_enum_release)
        return driver

    def __eq__(self, other: object) -> bool:
        """The same value (bit for bit) and text."""
        if not isinstance(other, CostDriverEnum):
            return NotImplemented
        return same_doubles(self.value, other.value) and self.text == other.text

    __hash__ = None  # type: ignore[assignment]

    def __copy__(self) -> "CostDriverEnum":
        return self.copy()

    def __deepcopy__(self, memo: Any) -> "CostDriverEnum":
        return self.copy()

    def __reduce__(self) -> Any:
        return (_cost_driver_enum, (bits(self.value), self.text))

    def __repr__(self) -> str:
        return f"CostDriverEnum(value={self.value!r}, text={self.text!r})"


def _cost_property(name: str, value: bytes) -> CostProperty:
    return CostProperty(name, from_bits(value))


def _cost_driver_enum(value: bytes, text: str) -> CostDriverEnum:
    return CostDriverEnum(from_bits(value), text)


def share(prop: Optional[CostProperty]) -> Any:
    """The handle a stage call takes: null for an empty entry."""
    if prop is None:
        return ffi.NULL
    if not isinstance(prop, CostProperty):
        raise TypeError(f"expected a CostProperty or None, not {type(prop).__name__}")
    return prop._handle
