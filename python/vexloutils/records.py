"""The feature exchange record (VEXLOR_FEATURE) and its processing units, as Python values."""

from typing import Any, Iterable, List, NamedTuple

import numpy

from vexloutils import _support
from vexloutils._support import Text, check, doubles_in, ints_in, text_in, text_out
from vexloutils._vexlo_c import ffi, lib



class ProcessingUnit(NamedTuple):
    """One VEXLOR_PROCESSUNIT: the host's six words. Its text pointer is never followed by the
    feature classes and every record gets a fresh empty text per unit, so it has no field here."""

    word0: int = 0
    word1: int = 0
    word2: int = 0
    word4: int = 0
    word5: int = 0
    word6: int = 0


def units_in(units: Iterable[ProcessingUnit], what: str = "processing_units") -> Any:
    """A C array of units from any iterable of ProcessingUnit or of six-int tuples, each word
    an integer of 32 bits; every text pointer is null (the classes never follow it)."""
    if units is None or isinstance(units, (str, bytes, bytearray, memoryview)):
        raise TypeError(f"{what} must be a sequence of processing units, not {type(units).__name__}")
    items = []
    for index, unit in enumerate(units):
        if not isinstance(unit, ProcessingUnit):
            if unit is None or isinstance(unit, (str, bytes, bytearray, memoryview)):
                raise TypeError(f"{what}[{index}] must be a ProcessingUnit, not {type(unit).__name__}")
            unit = ProcessingUnit(*unit)
        items.append(tuple(_support.int32_in(word, f"{what}[{index}].{name}")
                           for name, word in zip(ProcessingUnit._fields, unit)))
    array = ffi.new("VEXLOR_PROCESSUNIT[]", len(items))
    for index, words in enumerate(items):
        target = array[index]
        for name, word in zip(ProcessingUnit._fields, words):
            setattr(target, name, word)
    return array, len(items)


def units_out(array: Any, count: int) -> List[ProcessingUnit]:
    return [ProcessingUnit(*(getattr(array[index], name) for name in ProcessingUnit._fields))
            for index in range(count)]


def _doubles_out(pointer: Any, count: int) -> Any:
    if not count:
        return numpy.empty(0, dtype=numpy.float64)
    return numpy.frombuffer(ffi.buffer(pointer, count * 8), dtype=numpy.float64).copy()


_SCALARS = ("fid", "type", "tip_group", "length", "area", "form_length", "reserved1", "reserved2")
_ARRAYS = ("line_direction", "patch_direction", "bbox")
_FIELDS = ("fid", "name", "name2", "type", "tip_group", "included_feature_ids",
           "processing_units", "length", "line_direction", "area", "form_length",
           "patch_direction", "reserved1", "reserved2", "bbox")


class Record:
    """A VEXLOR_FEATURE as a Python value: every field of the C struct, lists as Python lists
    and float64 arrays. `LineFeature.from_record`, `PatchFeature.from_record` and each
    feature's `to_record` convert between the two; the buffers of the C record are the
    package's business and never the caller's."""

    __slots__ = tuple(f"_{name}" for name in _FIELDS)

    def __init__(self, *, fid: int = 0, name: Text = "", name2: Text = "", type: int = 0,
                 tip_group: int = 0, included_feature_ids: Iterable[int] = (),
                 processing_units: Iterable[ProcessingUnit] = (), length: float = 0.0,
                 line_direction: Iterable[float] = (), area: float = 0.0,
                 form_length: float = 0.0, patch_direction: Iterable[float] = (),
                 reserved1: float = 0.0, reserved2: float = 0.0,
                 bbox: Iterable[float] = ()) -> None:
        """A record with the given fields, every other one 0 or empty. Every field is
        converted as an assignment to it converts it, so a refused value raises here too:
        ids and words are integers of 32 bits (bool refused), the doubles any real numbers,
        element by element for the lists, the texts str or bytes (kept as str,
        surrogateescape). A refused value leaves the field as it was."""
        given = locals()
        for field in _FIELDS:
            setattr(self, field, given[field])

    def _fields(self) -> tuple:  # type: ignore[type-arg]
        return tuple(getattr(self, name) for name in _FIELDS)

    def __eq__(self, other: object) -> bool:
        """Field by field; doubles compare bit for bit, so NaN equals NaN and 0.0 not -0.0."""
        if not isinstance(other, Record):
            return NotImplemented
        for name in _FIELDS:
            mine, theirs = getattr(self, name), getattr(other, name)
            if name in _ARRAYS or name in ("length", "area", "form_length", "reserved1", "reserved2"):
                if not _support.same_doubles(mine, theirs):
                    return False
            elif mine != theirs:
                return False
        return True

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        fields = ", ".join(f"{name}={_value_repr(getattr(self, name))}" for name in _FIELDS)
        return f"Record({fields})"

    def __copy__(self) -> "Record":
        return Record(**{name: getattr(self, name) for name in _FIELDS})

    def __deepcopy__(self, memo: Any) -> "Record":
        return self.__copy__()

    def __reduce__(self) -> Any:
        # Doubles as their bytes, so that every pickle protocol keeps them bit for bit.
        return (_record_from_fields, tuple(
            _support.bits(value) if name in _SCALAR_DOUBLES else
            value.tobytes() if name in _ARRAYS else value
            for name, value in zip(_FIELDS, self._fields())))

    # The C record, for the time of one call: `keep` holds every buffer it points into.
    def _to_c(self) -> Any:
        record = ffi.new("VEXLOR_FEATURE*")
        keep: List[Any] = []

        def text(value: str) -> Any:
            data = ffi.new("char[]", text_in(value))
            keep.append(data)
            return data

        def doubles(values: Any) -> Any:
            if not len(values):
                return ffi.NULL, 0
            keep.append(values)
            return ffi.from_buffer("double[]", values), len(values)

        record.fid = self.fid
        record.name = text(self.name)
        record.name2 = text(self.name2)
        record.type = self.type
        record.tipGroup = self.tip_group
        ids, count = ints_in(self.included_feature_ids)
        keep.append(ids)
        record.includedFeatureIds, record.numIncludedFeatureIds = ids, count
        units, count = units_in(self.processing_units)
        keep.append(units)
        record.processingUnits, record.numProcessingUnits = units, count
        record.length = self.length
        record.lineDirection, record.numLineDirection = doubles(self.line_direction)
        record.area = self.area
        record.formLength = self.form_length
        record.patchDirection, record.numPatchDirection = doubles(self.patch_direction)
        record.reserved1 = self.reserved1
        record.reserved2 = self.reserved2
        record.bBox, record.numBBox = doubles(self.bbox)
        return record, keep

    @classmethod
    def _from_written(cls, write: Any, handle: Any) -> "Record":
        """The record a feature writes, its buffers read and freed at once."""
        record = ffi.new("VEXLOR_FEATURE*")
        check(write(handle, record))
        try:
            return cls(
                fid=record.fid,
                name=_string(record.name),
                name2=_string(record.name2),
                type=record.type,
                tip_group=record.tipGroup,
                included_feature_ids=ffi.unpack(record.includedFeatureIds, record.numIncludedFeatureIds)
                if record.numIncludedFeatureIds else (),
                processing_units=units_out(record.processingUnits, record.numProcessingUnits),
                length=record.length,
                line_direction=_doubles_out(record.lineDirection, record.numLineDirection),
                area=record.area,
                form_length=record.formLength,
                patch_direction=_doubles_out(record.patchDirection, record.numPatchDirection),
                reserved1=record.reserved1,
                reserved2=record.reserved2,
            )
        finally:
            lib.vexlo_record_free_buffers(record)


def _string(pointer: Any) -> str:
    return text_out(ffi.string(pointer)) if pointer != ffi.NULL else ""


def _record_from_fields(*fields: Any) -> Record:
    return Record(**{
        name: _support.from_bits(value) if name in _SCALAR_DOUBLES else
        numpy.frombuffer(value, dtype=numpy.float64) if name in _ARRAYS else value
        for name, value in zip(_FIELDS, fields)})


def _text_field(value: Any, field: str) -> str:
    return value if isinstance(value, str) else text_out(text_in(value, field))


def _ids_field(values: Any, field: str) -> List[int]:
    array, count = ints_in(values, field)
    return list(ffi.unpack(array, count)) if count else []


def _units_field(units: Any, field: str) -> List[ProcessingUnit]:
    array, count = units_in(units, field)
    return units_out(array, count)


def _doubles_field(values: Any, field: str) -> Any:
    return doubles_in(values, field)


_SCALAR_DOUBLES = ("length", "area", "form_length", "reserved1", "reserved2")
_CONVERSIONS = {
    "fid": _support.int32_in, "type": _support.int32_in, "tip_group": _support.int32_in,
    "name": _text_field, "name2": _text_field,
    "included_feature_ids": _ids_field, "processing_units": _units_field,
    "line_direction": _doubles_field, "patch_direction": _doubles_field, "bbox": _doubles_field,
    **{name: _support.double_in for name in _SCALAR_DOUBLES},
}


class _Field:
    """A field of Record: each value converted to the field's C type on the way in."""

    __slots__ = ("_slot", "_name", "_convert")

    def __init__(self, name: str) -> None:
        self._name = name
        self._slot = getattr(Record, f"_{name}")
        self._convert = _CONVERSIONS[name]

    def __get__(self, record: Any, owner: Any = None) -> Any:
        if record is None:
            return self
        return self._slot.__get__(record, owner)

    def __set__(self, record: Any, value: Any) -> None:
        self._slot.__set__(record, self._convert(value, self._name))


class IntField(_Field):
    """An id or a type: an integer of 32 bits."""


class FloatField(_Field):
    """A double: any real number but bool."""


class TextField(_Field):
    """A text: str or bytes in, str out."""


class IdsField(_Field):
    """A list of 32-bit ids: a list out, any iterable of integers in."""


class UnitsField(_Field):
    """The processing units: a list out, any iterable of units or six-int tuples in."""


class DoublesField(_Field):
    """A list of doubles: a float64 array out, any iterable of real numbers in."""


_KINDS = {"fid": IntField, "type": IntField, "tip_group": IntField, "name": TextField,
          "name2": TextField, "included_feature_ids": IdsField, "processing_units": UnitsField,
          **{name: DoublesField for name in _ARRAYS}, **{name: FloatField for name in _SCALAR_DOUBLES}}
for _name in _FIELDS:
    setattr(Record, _name, _KINDS[_name](_name))


def _value_repr(value: Any) -> str:
    if isinstance(value, numpy.ndarray):
        return repr(value.tolist())
    return repr(value)
