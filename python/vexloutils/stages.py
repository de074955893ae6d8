"""Stages of a line-up (VEXLOUtils::Stage, DrawingStage) over their C handles."""

from typing import Any, Iterable, List, Optional, Tuple

import numpy

from vexloutils import _properties as p
from vexloutils._support import (ENCODING, ERRORS, Text, bits, check, error_for, from_bits, read_double, read_text, text_in,
                                 text_out)
from vexloutils._vexlo_c import ffi, lib
from vexloutils.costs import CostDriverEnum, CostProperty, share


class Stage:
    """One stage of a press line (C++ VEXLOUtils::Stage): label, id, type, tool sizes, the
    operation types it allows and its cost properties, each shared with whoever else holds it.

    A stage is an object, not a value: `==` is identity. `clone()` copies as the C++ `clone()`
    does: a plain stage whose label is normalised once more ("OP 20" becomes "OP  20"), with
    clones of the cost properties. `copy.copy`, `copy.deepcopy` and `pickle` give a stage of
    the same class that holds the same values: the label as it is held, every other stored
    value, clones of the cost properties and, for a drawing stage, a copy of its drawing type."""

    __slots__ = ("_handle", "_owner", "__weakref__")

    def __init__(self, label: Optional[Text] = None) -> None:
        """Stage(): id 0, type 0, tipping vector 0, 0, 1, 0, 0, 1, tool sizes -1; with a label,
        Stage(label): an empty tipping vector and the label normalised."""
        out = ffi.new("vexlo_stage**")
        if label is None:
            check(lib.vexlo_stage_create(out), "Stage()")
        else:
            data = text_in(label, "label")
            check(lib.vexlo_stage_create_labelled(data, len(data), out), "Stage()")
        self._owner = ffi.gc(out[0], lib.vexlo_stage_destroy)
        self._handle = self._owner

    @property
    def label(self) -> str:
        """The label, always normalised (Label(); the Qt property `label`). Setting it behaves
        as the Qt property does: the text it reads changes nothing, so `stage.label =
        stage.label` keeps "OP 20"; any other text goes through set_label."""
        return read_text(lib.vexlo_stage_label, self._handle, "Stage.label")

    @label.setter
    def label(self, value: Text) -> None:
        data = text_in(value, "label")
        if data != read_text(lib.vexlo_stage_label, self._handle, "Stage.label").encode(ENCODING, ERRORS):
            check(lib.vexlo_stage_set_label(self._handle, data, len(data)), "Stage.label")

    def set_label(self, label: Text) -> None:
        """setLabel(): the label rule on every text ("OP20" and "OP 20" are stored as "OP 20"
        and "OP  20"); an empty text leaves the label as it is."""
        data = text_in(label, "label")
        check(lib.vexlo_stage_set_label(self._handle, data, len(data)), "Stage.set_label")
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
        check(lib.vexlo_stage_set_stage_type_key(self._handle, data, len(data)), "Stage.set_stage_type_key")

    @p.TextsProperty
    def allowed_operation_types(self) -> List[str]:
        """The allowed operation types (AllowedOperationTypes; the Qt property
        `allowedOperationTypes`); setting takes any iterable of texts (SetAllowedOperationTypes)."""
        size = ffi.new("size_t*")
        count = ffi.new("size_t*")
        call = lib.vexlo_stage_allowed_operation_types
        where = "Stage.allowed_operation_types"
        check(call(self._handle, ffi.NULL, 0, size, ffi.NULL, 0, count), where)
        while count[0]:
            # Read again when the list grew in between (another thread wrote it).
            capacity, entries = size[0], count[0]
            data = ffi.new("char[]", max(capacity, 1))
            sizes = ffi.new("size_t[]", entries)
            status = call(self._handle, data, capacity, size, sizes, entries, count)
            if status == lib.VEXLO_ERROR_BUFFER_TOO_SMALL:
                continue
            check(status, where)
            texts, start = [], 0
            for index in range(count[0]):
                texts.append(text_out(ffi.unpack(data + start, sizes[index])))
                start += sizes[index]
            return texts
        return []

    @allowed_operation_types.setter
    def allowed_operation_types(self, types: Iterable[Text]) -> None:
        if types is None or isinstance(types, (str, bytes, bytearray, memoryview)):
            raise TypeError("allowed_operation_types must be a sequence of texts, not "
                            f"{type(types).__name__}")
        items = list(types)
        data = [ffi.new("char[]", text_in(text, f"allowed_operation_types[{index}]"))
                for index, text in enumerate(items)]
        sizes = [len(ffi.buffer(item)) - 1 for item in data]
        check(lib.vexlo_stage_set_allowed_operation_types(
            self._handle, ffi.new("char*[]", data), ffi.new("size_t[]", sizes), len(data)),
            "Stage.allowed_operation_types")

    def is_allowed_operation_type(self, name: Text) -> bool:
        """isAllowedOperationType(): whether the list holds exactly this name."""
        data = text_in(name, "name")
        out = ffi.new("int32_t*")
        check(lib.vexlo_stage_is_allowed_operation_type(self._handle, data, len(data), out), "Stage.is_allowed_operation_type")
        return bool(out[0])

    def add_cost_property(self, prop: Optional[CostProperty]) -> None:
        """AddCostProperty(): appends a share of the property (None: an empty entry)."""
        check(lib.vexlo_stage_add_cost_property(self._handle, share(prop)), "Stage.add_cost_property")

    def cost_property(self, index: int) -> Optional[CostProperty]:
        """CostPropertyAt(): a share of the entry (None for an empty one); an index outside the
        entries is an IndexError. Negative indices count from the end, as in Python lists."""
        out = ffi.new("vexlo_cost_property**")
        status = lib.vexlo_stage_cost_property_at(self._handle, self._index(index, "cost_property"), out)
        if status:
            raise error_for(status, "Stage.cost_property", self._index_reason(index))
        return None if out[0] == ffi.NULL else CostProperty._take(out[0])

    def set_cost_property(self, index: int, prop: Optional[CostProperty]) -> None:
        """SetCostPropertyAt(): a share of the property at the entry (None: an empty one); an
        index outside the entries is an IndexError and changes nothing."""
        status = lib.vexlo_stage_set_cost_property_at(
            self._handle, self._index(index, "set_cost_property"), share(prop))
        if status:
            raise error_for(status, "Stage.set_cost_property", self._index_reason(index))

    @property
    def cost_properties(self) -> List[Optional[CostProperty]]:
        """Every entry, each a share of its property (None for an empty one)."""
        return [self.cost_property(index) for index in range(self.cost_property_count)]

    def _index(self, index: int, method: str) -> int:
        if isinstance(index, bool) or not isinstance(index, int):
            raise TypeError(f"Stage.{method}: index must be an int, not {type(index).__name__}")
        if index < 0:
            index += self.cost_property_count
        # Outside 32 bits no entry exists; the interface says so with its own status.
        return index if -2**31 <= index < 2**31 else -1

    def _index_reason(self, index: int) -> str:
        return f"index {index} outside the {self.cost_property_count} cost property entries"

    def clone(self) -> "Stage":
        """clone(): a new plain stage (never a drawing stage) with the label normalised again
        and clones of the cost properties; type string and description are not copied."""
        out = ffi.new("vexlo_stage**")
        check(lib.vexlo_stage_clone(self._handle, out), "Stage.clone")
        return Stage._wrap(out[0])

    def copy_to(self, target: "Stage") -> None:
        """copyTo(target): label (normalised again), id, type, tipping vector, operation types
        and tool sizes copied, clones of the cost properties appended."""
        if not isinstance(target, Stage):
            raise TypeError(f"target must be a Stage, not {type(target).__name__}")
        check(lib.vexlo_stage_copy_to(self._handle, target._handle), "Stage.copy_to")

    @classmethod
    def _wrap(cls, handle: Any) -> "Stage":
        stage = Stage.__new__(Stage)
        stage._owner = ffi.gc(handle, lib.vexlo_stage_destroy)
        stage._handle = stage._owner
        return stage

    def _state(self) -> Tuple[Any, ...]:
        """Every stored value, the label as held; the cost properties as (name, value)."""
        props = [None if prop is None else (prop.name, bits(prop.value)) for prop in self.cost_properties]
        return (self.label, self.stage_id, self.stage_type, self.type_string, self.description,
                self.tipping_vector.tobytes(), self.allowed_operation_types, bits(self.tool_length),
                bits(self.tool_height), bits(self.tool_width), props)

    def _restore(self, state: Tuple[Any, ...]) -> None:
        (label, stage_id, stage_type, type_string, description, tipping, types, length, height,
         width, props) = state
        _hold_label(self, label)
        self.stage_id, self.stage_type = stage_id, stage_type
        self.type_string, self.description = type_string, description
        self.tipping_vector = numpy.frombuffer(tipping, dtype=numpy.float64)
        self.allowed_operation_types = types
        self.tool_length = from_bits(length)
        self.tool_height = from_bits(height)
        self.tool_width = from_bits(width)
        for prop in props:
            self.add_cost_property(None if prop is None else CostProperty(prop[0], from_bits(prop[1])))

    def _copy(self) -> "Stage":
        return _restored(type(self), self._state(), self._drawing_state())

    def _drawing_state(self) -> Any:
        return None

    def __copy__(self) -> "Stage":
        return self._copy()

    def __deepcopy__(self, memo: Any) -> "Stage":
        return self._copy()

    def __reduce__(self) -> Any:
        return (_restored, (type(self), self._state(), self._drawing_state()))

    def __repr__(self) -> str:
        return (f"{type(self).__name__}(label={self.label!r}, stage_id={self.stage_id!r}, "
                f"stage_type={self.stage_type!r}, type_string={self.type_string!r}, "
                f"description={self.description!r}, tipping_vector={self.tipping_vector.tolist()!r}, "
                f"tool_length={self.tool_length!r}, tool_height={self.tool_height!r}, "
                f"tool_width={self.tool_width!r}, allowed_operation_types={self.allowed_operation_types!r}, "
                f"cost_properties={self.cost_properties!r}{self._repr_extra()})")

    def _repr_extra(self) -> str:
        return ""


def _restored(cls: Any, state: Tuple[Any, ...], drawing: Any) -> Stage:
    # A copy or an unpickled stage: a new one of the class, every stored value written in; a
    # drawing stage's drawing type as (value, text), or None while it is empty.
    if cls is DrawingStage:
        stage: Stage = DrawingStage(
            None, None if drawing is None else CostDriverEnum(from_bits(drawing[0]), drawing[1]))
    elif cls is Stage:
        stage = Stage()
    else:
        raise TypeError(f"no stage of class {cls!r}")
    stage._restore(state)
    return stage


def _hold_label(stage: Stage, label: Text) -> None:
    """Gives the stage the label `label` as it is held: the label rule is run on a text it
    turns into exactly this label (a normalised label always has one), found with the library's
    own rule on a scratch stage. An empty label leaves a new stage's empty label."""
    wanted = text_in(label, "label")
    if not wanted or wanted == text_in(stage.label):
        return
    scratch = Stage()
    for blank in (index for index, byte in enumerate(wanted) if byte == 0x20):
        front, back = wanted[:blank], wanted[blank + 1:]
        # The rule keeps the text less at most three trailing digits, a blank, and the text
        # from its first digit on: so the source is the front and the last 0 to 3 bytes of the
        # back.
        for kept in range(min(3, len(back)) + 1):
            source = front + back[len(back) - kept:]
            if not source:
                continue
            scratch.set_label(source)
            if text_in(scratch.label) == wanted:
                stage.set_label(source)
                return
    raise ValueError(f"label {label!r} is no label the label rule gives")


class DrawingStage(Stage):
    """A drawing stage (C++ VEXLOUtils::DrawingStage): a stage with a drawing type, a
    CostDriverEnum it shares with its other holders. clone() gives a plain stage, as in C++;
    copy.copy, copy.deepcopy and pickle give a drawing stage with a copy of the drawing type."""

    __slots__ = ("_drawing",)

    def __init__(self, label: Optional[Text] = None, drawing_type: Optional[CostDriverEnum] = None) -> None:
        """DrawingStage(): a default stage with an empty drawing type; with a label,
        DrawingStage(label, drawingType), holding a share of the drawing type (None: empty)."""
        if drawing_type is not None and not isinstance(drawing_type, CostDriverEnum):
            raise TypeError(f"drawing_type must be a CostDriverEnum or None, not {type(drawing_type).__name__}")
        out = ffi.new("vexlo_drawing_stage**")
        if label is None:
            check(lib.vexlo_drawing_stage_create(out), "DrawingStage()")
        else:
            data = text_in(label, "label")
            check(lib.vexlo_drawing_stage_create_labelled(
                data, len(data), ffi.NULL if drawing_type is None else drawing_type._handle, out), "DrawingStage()")
        self._owner = ffi.gc(out[0], lib.vexlo_drawing_stage_destroy)
        self._handle = lib.vexlo_drawing_stage_as_stage(self._owner)
        # The driver shared with the stage, which the C interface does not hand out.
        self._drawing = drawing_type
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
            self._owner, ffi.NULL if drawing_type is None else drawing_type._handle),
            "DrawingStage.set_drawing_type")
        self._drawing = drawing_type

    def _drawing_state(self) -> Any:
        drawing = self._drawing
        return None if drawing is None else (bits(drawing.value), drawing.text)

    def _repr_extra(self) -> str:
        return f", drawing_type_value={self.drawing_type_value!r}, drawing_type_string={self.drawing_type_string!r}"
