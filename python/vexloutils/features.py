"""Line and patch features (LINEFEATURE, PATCHFEATURE) over their C handles."""

from typing import Any, Iterable, List, Optional, Type, TypeVar

from vexloutils import _properties as p
from vexloutils import _support
from vexloutils._support import Text, check, text_in
from vexloutils._vexlo_c import ffi, lib
from vexloutils.records import ProcessingUnit, Record, units_in, units_out

_F = TypeVar("_F", bound="_Feature")


class _Feature:
    """What both feature classes share; each names its C calls by its prefix."""

    __slots__ = ("_handle",)
    _prefix = ""

    @classmethod
    def _call(cls, name: str) -> Any:
        return getattr(lib, f"{cls._prefix}_{name}")

    @classmethod
    def _wrap(cls: Type[_F], out: Any) -> _F:
        feature = cls.__new__(cls)
        feature._handle = ffi.gc(out[0], cls._call("destroy"))
        return feature

    @classmethod
    def _created(cls: Type[_F], create: Any, *args: Any) -> _F:
        out = ffi.new(f"{cls._prefix}**")
        check(create(*args, out), f"{cls.__name__}()")
        return cls._wrap(out)

    @classmethod
    def from_record(cls: Type[_F], record: Record) -> _F:
        """A feature read from the record, as the C++ record constructor reads it (the
        processing units are not read; the bounding box is)."""
        if not isinstance(record, Record):
            raise TypeError(f"record must be a Record, not {type(record).__name__}")
        c_record, keep = record._to_c()
        return cls._created(cls._call("create_from_record"), c_record)

    def update_from_record(self, record: Record) -> None:
        """getValuesFromVEXLOR_FEATURE: scalars from the record, its lists appended; all or
        nothing."""
        if not isinstance(record, Record):
            raise TypeError(f"record must be a Record, not {type(record).__name__}")
        c_record, keep = record._to_c()
        check(self._call("from_record")(self._handle, c_record), f"{type(self).__name__}.update_from_record")

    def to_record(self) -> Record:
        """convertToVEXLOR_FEATURE: the record the C++ class writes (the bounding box stays
        empty: a feature never writes it)."""
        return Record._from_written(self._call("to_record"), self._handle)

    def copy(self: _F) -> _F:
        """The C++ copy constructor: a deep copy of every member."""
        return self._created(self._call("copy"), self._handle)

    def assign(self, other: "_Feature") -> None:
        """operator=: every member of `other` into this feature."""
        if type(other) is not type(self):
            raise TypeError(f"other must be a {type(self).__name__}, not {type(other).__name__}")
        check(self._call("assign")(self._handle, other._handle), f"{type(self).__name__}.assign")

    def print_text(self) -> str:
        """print(): the one-line description the C++ class gives."""
        return _support.read_text(self._call("print"), self._handle)

    def print_information(self) -> None:
        """PrintInformation(), which does nothing."""
        check(self._call("print_information")(self._handle), f"{type(self).__name__}.print_information")

    @p.UnitsProperty
    def processing_units(self) -> List[ProcessingUnit]:
        """The processing units' six words each (their text pointers are not followed)."""
        count = ffi.new("size_t*")
        call = self._call("processing_units")
        where = f"{type(self).__name__}.processing_units"
        check(call(self._handle, ffi.NULL, 0, count), where)
        while count[0]:
            # Read again when the list grew in between (another thread wrote it).
            capacity = count[0]
            units = ffi.new("VEXLOR_PROCESSUNIT[]", capacity)
            status = call(self._handle, units, capacity, count)
            if status != lib.VEXLO_ERROR_BUFFER_TOO_SMALL:
                check(status, where)
                return units_out(units, count[0])
        return []

    @processing_units.setter
    def processing_units(self, units: Iterable[ProcessingUnit]) -> None:
        array, count = units_in(units)
        check(self._call("set_processing_units")(self._handle, array, count), f"{type(self).__name__}.processing_units")

    def add_processing_unit(self, unit: ProcessingUnit) -> None:
        """addProcessingUnit(): appends a copy of the unit."""
        array, count = units_in([unit])
        check(self._call("add_processing_unit")(self._handle, array), f"{type(self).__name__}.add_processing_unit")

    def __eq__(self, other: object) -> bool:
        """As the C++ classes compare: the same feature id."""
        if type(other) is not type(self):
            return NotImplemented
        out = ffi.new("int32_t*")
        check(self._call("equal")(self._handle, other._handle, out), f"{type(self).__name__}.__eq__")  # type: ignore[attr-defined]
        return bool(out[0])

    def __hash__(self) -> int:
        return hash((type(self).__name__, self.fid))  # type: ignore[attr-defined]

    def __copy__(self: _F) -> _F:
        return self.copy()

    def __deepcopy__(self: _F, memo: Any) -> _F:
        return self.copy()

    def _state(self) -> tuple:  # type: ignore[type-arg]
        record = self.to_record()
        record.bbox = self.bbox  # type: ignore[attr-defined]
        return (record, self.name, self.processing_units)  # type: ignore[attr-defined]

    def _restore(self, state: tuple) -> None:  # type: ignore[type-arg]
        record, name, units = state[:3]
        self.name = name  # type: ignore[attr-defined]
        self.processing_units = units

    def __reduce__(self) -> Any:
        return (_restore_feature, (type(self), self._state()))

    def _repr_fields(self) -> List[str]:
        raise NotImplementedError

    def __repr__(self) -> str:
        fields = ", ".join(f"{name}={_short(getattr(self, name))}" for name in self._repr_fields())
        return f"{type(self).__name__}({fields})"


def _short(value: Any) -> str:
    if hasattr(value, "tolist"):
        value = value.tolist()
    if isinstance(value, list) and len(value) > 8:
        return "[" + ", ".join(repr(item) for item in value[:8]) + f", ... {len(value)} in all]"
    return repr(value)


def _restore_feature(cls: Type[_F], state: tuple) -> _F:  # type: ignore[type-arg]
    # The record carries what has no setter (the tip group); name and units go in after it,
    # as the record does not carry a name with a NUL nor the units.
    feature = cls.from_record(state[0])
    feature._restore(state)
    return feature


class LineFeature(_Feature):
    """A line feature (C++ VEXLOUtils::LINEFEATURE): a trim line or flange edge of a part.

    Equal when the feature ids are; copies, deep copies and pickles carry every member."""

    __slots__ = ()
    _prefix = "vexlo_line_feature"

    def __init__(self, length: Optional[float] = None, name: Text = "", type: Optional[int] = None) -> None:
        """LINEFEATURE(): the initial values (empty name, type 7, id 0, cutable from Z); with a
        length, LINEFEATURE(length, name, type) (type 7 unless given)."""
        if length is None and not name and type is None:
            out = ffi.new("vexlo_line_feature**")
            check(lib.vexlo_line_feature_create(out), "LineFeature()")
        else:
            data = text_in(name, "name")
            out = ffi.new("vexlo_line_feature**")
            check(lib.vexlo_line_feature_create_with_values(
                _support.double_in(0.0 if length is None else length, "length"), data, len(data),
                lib.VEXLOR_FEATURE_TYPE_LINE if type is None else _support.int32_in(type, "type"),
                out), "LineFeature()")
        self._handle = ffi.gc(out[0], lib.vexlo_line_feature_destroy)

    def init(self) -> None:
        """Init(): every member back to its initial value."""
        check(lib.vexlo_line_feature_init(self._handle), "LineFeature.init")

    name = p.text_property("vexlo_line_feature_name", "vexlo_line_feature_set_name", "The name (name/setName).")
    type = p.int_property("vexlo_line_feature_type", "vexlo_line_feature_set_type",
                          "The feature type, any 32-bit value (type/setType).")
    fid = p.int_property("vexlo_line_feature_fid", "vexlo_line_feature_set_fid", "The feature id (getFid/setFid).")
    area = p.double_property("vexlo_line_feature_area", "vexlo_line_feature_set_area", "The area (area/setArea).")
    length = p.double_property("vexlo_line_feature_length", "vexlo_line_feature_set_length",
                               "The length (length/setLength).")
    cutable_from_z = p.bool_property("vexlo_line_feature_cutable_from_z", "vexlo_line_feature_set_cutable_from_z",
                                     "Whether the line can be cut from Z (cutableFromZ/setCutableFromZ).")
    tip_group = p.int_property("vexlo_line_feature_tip_group", None,
                               "The tip group, read only: it comes from a record or a copy (getTipGroup).")
    included_feature_ids = p.ints_property(
        "vexlo_line_feature_included_feature_ids", "vexlo_line_feature_set_included_feature_ids",
        "The included feature ids (getIncludedFeatureids/setIncludedFeatureIDS).")
    processing_direction = p.doubles_property(
        "vexlo_line_feature_processing_direction", "vexlo_line_feature_set_processing_direction",
        "The processing direction, front to back, as float64 (getProcessingDirection/setProcessingDirection).")
    bbox = p.doubles_property("vexlo_line_feature_bbox", "vexlo_line_feature_set_bbox",
                              "The bounding-box values as float64 (getBBox/setBBox).")

    def _state(self) -> tuple:  # type: ignore[type-arg]
        return super()._state() + (self.cutable_from_z,)

    def _restore(self, state: tuple) -> None:  # type: ignore[type-arg]
        super()._restore(state)
        self.cutable_from_z = state[3]

    def _repr_fields(self) -> List[str]:
        return ["fid", "name", "type", "length", "area", "cutable_from_z", "tip_group",
                "included_feature_ids", "processing_units", "processing_direction", "bbox"]


class PatchFeature(_Feature):
    """A patch feature (C++ VEXLOUtils::PATCHFEATURE): a surface patch with its trim curves.

    Equal when the feature ids are; copies, deep copies and pickles carry every member."""

    __slots__ = ()
    _prefix = "vexlo_patch_feature"

    def __init__(self) -> None:
        """PATCHFEATURE(): type 1, id 0, empty name and lists."""
        out = ffi.new("vexlo_patch_feature**")
        check(lib.vexlo_patch_feature_create(out), "PatchFeature()")
        self._handle = ffi.gc(out[0], lib.vexlo_patch_feature_destroy)

    name = p.text_property("vexlo_patch_feature_name", "vexlo_patch_feature_set_name", "The name (name/setName).")
    type = p.int_property("vexlo_patch_feature_type", "vexlo_patch_feature_set_type",
                          "The feature type, any 32-bit value (type/setType).")
    fid = p.int_property("vexlo_patch_feature_fid", "vexlo_patch_feature_set_fid", "The feature id (getFid/setFid).")
    cut_length = p.double_property("vexlo_patch_feature_cut_length", "vexlo_patch_feature_set_cut_length",
                                   "The cut length (cutLength/setCutLength).")
    form_length = p.double_property("vexlo_patch_feature_form_length", "vexlo_patch_feature_set_form_length",
                                    "The form length (formLength/setFormLength).")
    area = p.double_property("vexlo_patch_feature_area", "vexlo_patch_feature_set_area", "The area (area/setArea).")
    tip_group = p.int_property("vexlo_patch_feature_tip_group", None,
                               "The tip group, read only: it comes from a record or a copy (getTipGroup).")
    included_feature_ids = p.ints_property(
        "vexlo_patch_feature_included_feature_ids", "vexlo_patch_feature_set_included_feature_ids",
        "The included feature ids (getIncludedFeatureids/setIncludedFeatureIDS).")
    included_trim_curves = p.ints_property(
        "vexlo_patch_feature_included_trim_curves", "vexlo_patch_feature_set_included_trim_curves",
        "The included trim curves, the same list as the included feature ids "
        "(includedTrimCurves/setIncludedTrimCurves).")
    processing_direction = p.doubles_property(
        "vexlo_patch_feature_processing_direction", "vexlo_patch_feature_set_processing_direction",
        "The processing direction, front to back, as float64 (getProcessingDirection/setProcessingDirection).")
    bbox = p.doubles_property("vexlo_patch_feature_bbox", "vexlo_patch_feature_set_bbox",
                              "The bounding-box values as float64 (getBBox/setBBox).")

    def _repr_fields(self) -> List[str]:
        return ["fid", "name", "type", "cut_length", "form_length", "area", "tip_group",
                "included_feature_ids", "processing_units", "processing_direction", "bbox"]
