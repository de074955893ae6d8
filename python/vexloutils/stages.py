"""Stages of a line-up (VEXLOUtils::Stage, DrawingStage) over their C handles."""

from typing import Any, Iterable, List, Optional

from vexloutils import _properties as p
from vexloutils._support import Text, check, read_double, read_text, text_in, text_out
from vexloutils._vexlo_c import ffi, lib
from vexloutils.costs import CostDriverEnum, CostProperty, share


class Stage:
    """One stage of a press line (C++ VEXLOUtils::Stage): label, id, type, tool sizes, the
    operation types it allows and its cost properties, each shared with whoever else holds it.

    A stage is an object, not a value: `==` is identity. `clone()`, `copy.copy`,
    `copy.deepcopy` and `pickle` all copy as the C++ `clone()` does, so the copy's label is
    normalised once more ("OP 20" becomes "OP  20") and its cost properties are clones."""

    __slots__ = ("_handle", "_owner", "__weakref__")

    def __init__(self, label: Optional[Text] = None) -> None:
        """Stage(): id 0, type 0, tipping vector 0, 0, 1, 0, 0, 1, tool sizes -1; with a label,
        Stage(label): an empty tipping vector and the label normalised."""
        out = ffi.new("vexlo_stage**")
        if label is None:
            check(lib.vexlo_stage_create(out))
        else:
            data = text_in(label, "label")
            check(lib.vexlo_stage_create_labelled(data, len(data), out))
        self._owner = ffi.gc(out[0], lib.vexlo_stage_destroy)
        self._handle = self._owner

    label = p.text_property("vexlo_stage_label", "vexlo_stage_set_label",
                            "The label, always normalised: \"OP20\" is stored as \"OP 20\"; setting an "
                            "empty label changes nothing (Label/setLabel).")
    stage_id = p.int_property("vexlo_stage_stage_id", "vexlo_stage_set_stage_id",
                              "The host's id of the stage (getStageID/setStageID).")
    stage_type = p.int_property("vexlo_stage_stage_type", "vexlo_stage_set_stage_type",
                                "The stage type number, stored unchecked (getStageType/setStageType(int)).")
    type_string = p.text_property("vexlo_stage_type_string", "vexlo_stage_set_type_string",
                                  "The type string (getTypeString/setTypeString).")
    description = p.text_property("vexlo_stage_description", "vexlo_stage_set_description",
                                  "The description (getDescription/setDescription).")
    tipping_vector = p.doubles_property("vexlo_stage_tipping_vector", "vexlo_stage_set_tipping_vector",
                                        "The tipping vector as float64, of any length "
                                        "(getTippingVector/setTippingVector).")
    tool_length = p.double_property("vexlo_stage_tool_length", "vexlo_stage_set_tool_length",
                                    "The tool length (getToolLength/setToolLength).")
    tool_height = p.double_property("vexlo_stage_tool_height", "vexlo_stage_set_tool_height",
                                    "The tool height (getToolHeight/setToolHeight).")
    tool_width = p.double_property("vexlo_stage_tool_width", "vexlo_stage_set_tool_width",
                                   "The tool width (getToolWidth/setToolWidth).")
    cost_property_count = p.int_property("vexlo_stage_cost_property_count", None,
                                         "The number of cost property entries (CostPropertyCount).")

    def set_stage_type_key(self, key: Text) -> None:
        """setStageType(key): the stage type of an operation type key ("key_draw" gives 2);
        any other key gives 0 after the library's undefined-key message."""
        data = text_in(key, "key")
        check(lib.vexlo_stage_set_stage_type_key(self._handle, data, len(data)))

    @property
    def allowed_operation_types(self) -> List[str]:
        """The allowed operation types (AllowedOperationTypes/SetAllowedOperationTypes)."""
        size = ffi.new("size_t*")
        count = ffi.new("size_t*")
        call = lib.vexlo_stage_allowed_operation_types
        check(call(self._handle, ffi.NULL, 0, size, ffi.NULL, 0, count))
        if not count[0]:
            return []
        data = ffi.new("char[]", max(size[0], 1))
        sizes = ffi.new("size_t[]", count[0])
        check(call(self._handle, data, size[0], size, sizes, count[0], count))
        texts, start = [], 0
        for index in range(count[0]):
            texts.append(text_out(ffi.unpack(data + start, sizes[index])))
            start += sizes[index]
        return texts

    @allowed_operation_types.setter
    def allowed_operation_types(self, types: Iterable[Text]) -> None:
        if isinstance(types, (str, bytes)):
            raise TypeError("allowed_operation_types takes a list of texts, not one text")
        data = [ffi.new("char[]", text_in(text, "operation type")) for text in types]
        sizes = [len(ffi.buffer(item)) - 1 for item in data]
        check(lib.vexlo_stage_set_allowed_operation_types(
            self._handle, ffi.new("char*[]", data), ffi.new("size_t[]", sizes), len(data)))

    def is_allowed_operation_type(self, name: Text) -> bool:
        """isAllowedOperationType(): whether the list holds exactly this name."""
        data = text_in(name, "name")
        out = ffi.new("int32_t*")
        check(lib.vexlo_stage_is_allowed_operation_type(self._handle, data, len(data), out))
        return bool(out[0])

    def add_cost_property(self, prop: Optional[CostProperty]) -> None:
        """AddCostProperty(): appends a share of the property (None: an empty entry)."""
        check(lib.vexlo_stage_add_cost_property(self._handle, share(prop)))

    def cost_property(self, index: int) -> Optional[CostProperty]:
        """CostPropertyAt(): a share of the entry (None for an empty one); an index outside the
        entries is an IndexError. Negative indices count from the end, as in Python lists."""
        index = self._index(index)
        out = ffi.new("vexlo_cost_property**")
        check(lib.vexlo_stage_cost_property_at(self._handle, index, out))
        return None if out[0] == ffi.NULL else CostProperty._take(out[0])

    def set_cost_property(self, index: int, prop: Optional[CostProperty]) -> None:
        """SetCostPropertyAt(): a share of the property at the entry (None: an empty one); an
        index outside the entries is an IndexError and changes nothing."""
        check(lib.vexlo_stage_set_cost_property_at(self._handle, self._index(index), share(prop)))

    @property
    def cost_properties(self) -> List[Optional[CostProperty]]:
        """Every entry, each a share of its property (None for an empty one)."""
        return [self.cost_property(index) for index in range(self.cost_property_count)]

    def _index(self, index: int) -> int:
        if isinstance(index, bool) or not isinstance(index, int):
            raise TypeError(f"index must be an int, not {type(index).__name__}")
        if index < 0:
            index += self.cost_property_count
        # Outside 32 bits no entry exists; the interface says so with its own status.
        return index if -2**31 <= index < 2**31 else -1

    def clone(self) -> "Stage":
        """clone(): a new plain stage (never a drawing stage) with the label normalised again
        and clones of the cost properties; type string and description are not copied."""
        out = ffi.new("vexlo_stage**")
        check(lib.vexlo_stage_clone(self._handle, out))
        return Stage._wrap(out[0])

    def copy_to(self, target: "Stage") -> None:
        """copyTo(target): label (normalised again), id, type, tipping vector, operation types
        and tool sizes copied, clones of the cost properties appended."""
        if not isinstance(target, Stage):
            raise TypeError(f"target must be a Stage, not {type(target).__name__}")
        check(lib.vexlo_stage_copy_to(self._handle, target._handle))

    @classmethod
    def _wrap(cls, handle: Any) -> "Stage":
        stage = Stage.__new__(Stage)
        stage._owner = ffi.gc(handle, lib.vexlo_stage_destroy)
        stage._handle = stage._owner
        return stage

    def __copy__(self) -> "Stage":
        return self.clone()

    def __deepcopy__(self, memo: Any) -> "Stage":
        return self.clone()

    def __reduce__(self) -> Any:
        props = [None if prop is None else (prop.name, prop.value) for prop in self.cost_properties]
        return (_stage_as_cloned, (self.label, self.stage_id, self.stage_type, self.tipping_vector.tolist(),
                                   self.allowed_operation_types, self.tool_length, self.tool_height,
                                   self.tool_width, props))

    def __repr__(self) -> str:
        return (f"{type(self).__name__}(label={self.label!r}, stage_id={self.stage_id!r}, "
                f"stage_type={self.stage_type!r}, type_string={self.type_string!r}, "
                f"description={self.description!r}, tipping_vector={self.tipping_vector.tolist()!r}, "
                f"tool_length={self.tool_length!r}, tool_height={self.tool_height!r}, "
                f"tool_width={self.tool_width!r}, allowed_operation_types={self.allowed_operation_types!r}, "
                f"cost_properties={self.cost_properties!r}{self._repr_extra()})")

    def _repr_extra(self) -> str:
        return ""


def _stage_as_cloned(label: str, stage_id: int, stage_type: int, tipping_vector: List[float],
                     allowed_operation_types: List[str], tool_length: float, tool_height: float,
                     tool_width: float, props: List[Any]) -> Stage:
    # What clone() makes of the pickled stage: a fresh stage given what copyTo copies, the
    # label through the label rule once more.
    stage = Stage()
    stage.label = label
    stage.stage_id = stage_id
    stage.stage_type = stage_type
    stage.tipping_vector = tipping_vector
    stage.allowed_operation_types = allowed_operation_types
    stage.tool_length, stage.tool_height, stage.tool_width = tool_length, tool_height, tool_width
    for prop in props:
        stage.add_cost_property(None if prop is None else CostProperty(*prop))
    return stage


class DrawingStage(Stage):
    """A drawing stage (C++ VEXLOUtils::DrawingStage): a stage with a drawing type, a
    CostDriverEnum it shares with its other holders. Copies are plain stages, as clone() gives."""

    __slots__ = ()

    def __init__(self, label: Optional[Text] = None, drawing_type: Optional[CostDriverEnum] = None) -> None:
        """DrawingStage(): a default stage with an empty drawing type; with a label,
        DrawingStage(label, drawingType), holding a share of the drawing type (None: empty)."""
        if drawing_type is not None and not isinstance(drawing_type, CostDriverEnum):
            raise TypeError(f"drawing_type must be a CostDriverEnum or None, not {type(drawing_type).__name__}")
        out = ffi.new("vexlo_drawing_stage**")
        if label is None:
            check(lib.vexlo_drawing_stage_create(out))
        else:
            data = text_in(label, "label")
            check(lib.vexlo_drawing_stage_create_labelled(
                data, len(data), ffi.NULL if drawing_type is None else drawing_type._handle, out))
        self._owner = ffi.gc(out[0], lib.vexlo_drawing_stage_destroy)
        self._handle = lib.vexlo_drawing_stage_as_stage(self._owner)
        if label is None and drawing_type is not None:
            self.set_drawing_type(drawing_type)

    # The drawing type's calls take the drawing stage's own handle.
    @property
    def drawing_type_value(self) -> float:
        """The drawing type's value, 0.0 while it is empty (DrawingTypeValue)."""
        return read_double(lib.vexlo_drawing_stage_drawing_type_value, self._owner)

    @property
    def drawing_type_string(self) -> str:
        """The drawing type's text, empty while it is empty (DrawingTypeString)."""
        return read_text(lib.vexlo_drawing_stage_drawing_type_string, self._owner)

    def set_drawing_type(self, drawing_type: Optional[CostDriverEnum]) -> None:
        """SetDrawingType(): a share of the driver replaces the old one (None: empty)."""
        if drawing_type is not None and not isinstance(drawing_type, CostDriverEnum):
            raise TypeError(f"drawing_type must be a CostDriverEnum or None, not {type(drawing_type).__name__}")
        check(lib.vexlo_drawing_stage_set_drawing_type(
            self._owner, ffi.NULL if drawing_type is None else drawing_type._handle))

    def _repr_extra(self) -> str:
        return f", drawing_type_value={self.drawing_type_value!r}, drawing_type_string={self.drawing_type_string!r}"
