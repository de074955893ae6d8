"""What the host shows and which build it runs (DisplayState, VersionData), as values."""

from typing import Any, Tuple, Union

from vexloutils import _properties as p
from vexloutils._support import check, flag_in, int32_in
from vexloutils._vexlo_c import ffi, lib

_DISPLAY_FIELDS = ("show_press_dir", "show_press_origin", "show_cam_dir", "show_process_dir",
                   "show_features", "display_all_ops", "colour_style", "label_show")


def _toggle(value: Union[bool, int], what: str) -> int:
    """A toggle's argument: bool or a 32-bit int, as 1 or 0."""
    return 1 if flag_in(value, what) else 0


class DisplayState:
    """What the host's view shows (C++ DisplayState): eight values, stored unchanged.

    A value: `==` and `hash` over the eight values; copies and pickles carry all eight."""

    __slots__ = ("_handle",)

    def __init__(self, press_direction: int, press_origin: int, cam_directions: int,
                 process_flow_direction: int, features: int, all_ops: int, colour_style: int,
                 label_show: int) -> None:
        """DisplayState(...): the eight values unchanged, in the C++ constructor's order; each
        is a flag or a 32-bit int, so True and False go in as 1 and 0."""
        values = [flag_in(value, name) for value, name in zip(
            (press_direction, press_origin, cam_directions, process_flow_direction, features,
             all_ops, colour_style, label_show),
            ("press_direction", "press_origin", "cam_directions", "process_flow_direction",
             "features", "all_ops", "colour_style", "label_show"))]
        out = ffi.new("vexlo_display_state**")
        check(lib.vexlo_display_state_create(*values, out), "DisplayState()")
        self._handle = ffi.gc(out[0], lib.vexlo_display_state_destroy)

    show_press_dir = p.int_property("vexlo_display_state_show_press_dir", None,
                                    "The press direction value, unchanged (getShowPressDir).")
    show_press_origin = p.int_property("vexlo_display_state_show_press_origin", None,
                                       "The press origin value, unchanged (getShowPressOrigin).")
    show_cam_dir = p.int_property("vexlo_display_state_show_cam_dir", None,
                                  "The cam directions value, unchanged (getShowCamDir).")
    show_process_dir = p.int_property("vexlo_display_state_show_process_dir", None,
                                      "The process flow direction value, unchanged (getShowProcessDir).")
    show_features = p.int_property("vexlo_display_state_show_features", None,
                                   "The features value, unchanged (getShowFeatures).")
    display_all_ops = p.int_property(
        "vexlo_display_state_display_all_ops", None,
        "The all-operations value, unchanged (getDisplayAllOPs, isDisplayAllOPs); "
        "set_display_all_ops stores 1 or 0.")
    colour_style = p.int_property("vexlo_display_state_colour_style", None,
                                  "The colour style value, unchanged (getColourStyle, isColourStyle); "
                                  "set_colour_style stores 1 or 0.")
    label_show = p.int_property("vexlo_display_state_label_show", None,
                                "The labels value, unchanged (isLabelShow); set_label_enabled stores 1 or 0.")
    display_press_direction = p.bool_property(
        "vexlo_display_state_is_display_press_direction", "vexlo_display_state_set_display_press_direction",
        "Whether the press direction holds exactly 1; setting stores 1 or 0 "
        "(isDisplayPressDirection/setDisplayPressDirection).")
    display_press_origin = p.bool_property(
        "vexlo_display_state_is_display_press_origin", "vexlo_display_state_set_display_press_origin",
        "Whether the press origin holds exactly 1; setting stores 1 or 0 "
        "(isDisplayPressOrigin/setDisplayPressOrigin).")
    display_cam_directions = p.bool_property(
        "vexlo_display_state_is_display_cam_directions", "vexlo_display_state_set_display_cam_directions",
        "Whether the cam directions hold exactly 1; setting stores 1 or 0 "
        "(isDisplayCamDirections/setDisplayCamDirections).")
    display_features = p.bool_property(
        "vexlo_display_state_is_display_features", "vexlo_display_state_set_display_features",
        "Whether the features hold exactly 1; setting stores 1 or 0 (isDisplayFeatures/setDisplayFeatures).")
    display_process_flow_direction_x = p.bool_property(
        "vexlo_display_state_is_display_process_flow_direction_x", None,
        "Whether the process flow direction holds exactly 1, which only the constructor writes "
        "(isDisplayProcessFlowDirectionX).")

    def set_display_all_ops(self, show: bool) -> None:
        """setDisplayAllOPs(): 1 if shown, else 0."""
        check(lib.vexlo_display_state_set_display_all_ops(self._handle, _toggle(show, "show")), "DisplayState.set_display_all_ops")

    def set_colour_style(self, on: bool) -> None:
        """setColourStyle(): 1 if on, else 0."""
        check(lib.vexlo_display_state_set_colour_style(self._handle, _toggle(on, "on")), "DisplayState.set_colour_style")

    def set_label_enabled(self, show: bool) -> None:
        """setLabelEnabled(): 1 if shown, else 0."""
        check(lib.vexlo_display_state_set_label_enabled(self._handle, _toggle(show, "show")), "DisplayState.set_label_enabled")

    def set_display_process_flow_direction(self, direction: int, show: bool) -> None:
        """setDisplayProcessFlowDirection(): 3 if shown, else 2; `direction` is not used."""
        check(lib.vexlo_display_state_set_display_process_flow_direction(
            self._handle, int32_in(direction, "direction"), _toggle(show, "show")), "DisplayState.set_display_process_flow_direction")

    def _values(self) -> Tuple[int, ...]:
        """The eight values in the constructor's order."""
        return (self.show_press_dir, self.show_press_origin, self.show_cam_dir, self.show_process_dir,
                self.show_features, self.display_all_ops, self.colour_style, self.label_show)

    def copy(self) -> "DisplayState":
        """The C++ copy constructor: the eight values."""
        out = ffi.new("vexlo_display_state**")
        check(lib.vexlo_display_state_copy(self._handle, out), "DisplayState.copy")
        state = DisplayState.__new__(DisplayState)
        state._handle = ffi.gc(out[0], lib.vexlo_display_state_destroy)
        return state

    def __eq__(self, other: object) -> bool:
        """The same eight values."""
        if not isinstance(other, DisplayState):
            return NotImplemented
        return self._values() == other._values()

    def __hash__(self) -> int:
        return hash(self._values())

    def __copy__(self) -> "DisplayState":
        return self.copy()

    def __deepcopy__(self, memo: Any) -> "DisplayState":
        return self.copy()

    def __reduce__(self) -> Any:
        return (DisplayState, self._values())

    def __repr__(self) -> str:
        names = ("press_direction", "press_origin", "cam_directions", "process_flow_direction",
                 "features", "all_ops", "colour_style", "label_show")
        return "DisplayState(" + ", ".join(f"{n}={v!r}" for n, v in zip(names, self._values())) + ")"


class VersionData:
    """Which build of the library runs (C++ VEXLOUtils::VersionData): the program's name,
    package and revision, and the library's build date and time.

    A value: `==` and `hash` over the five texts. The texts have no setters, so a pickle
    holds nothing and loads as the version data of the library that loads it."""

    __slots__ = ("_handle",)

    def __init__(self) -> None:
        """VersionData(): the fixed texts and the library's build date and time."""
        out = ffi.new("vexlo_version_data**")
        check(lib.vexlo_version_data_create(out), "VersionData()")
        self._handle = ffi.gc(out[0], lib.vexlo_version_data_destroy)

    program_name = p.text_property("vexlo_version_data_program_name", None,
                                   "\"Brontal-Quorvane\" (getProgramName).")
    current_package = p.text_property("vexlo_version_data_current_package", None,
                                      "\" 4.4 \", blanks kept (getCurrentPackage).")
    revision = p.text_property("vexlo_version_data_revision", None, "\"4498 \", blank kept (getRevision).")
    compile_date = p.text_property("vexlo_version_data_compile_date", None,
                                   "The library's build date, like \"Apr 21 2010\" (getCompileDate).")
    compile_time = p.text_property("vexlo_version_data_compile_time", None,
                                   "The library's build time, like \"11:57:07\" (getCompileTime).")

    def _values(self) -> Tuple[str, ...]:
        return (self.program_name, self.current_package, self.revision, self.compile_date,
                self.compile_time)

    def copy(self) -> "VersionData":
        """The C++ copy constructor: the five texts."""
        out = ffi.new("vexlo_version_data**")
        check(lib.vexlo_version_data_copy(self._handle, out), "VersionData.copy")
        data = VersionData.__new__(VersionData)
        data._handle = ffi.gc(out[0], lib.vexlo_version_data_destroy)
        return data

    def __eq__(self, other: object) -> bool:
        """The same five texts."""
        if not isinstance(other, VersionData):
            return NotImplemented
        return self._values() == other._values()

    def __hash__(self) -> int:
        return hash(self._values())

    def __copy__(self) -> "VersionData":
        return self.copy()

    def __deepcopy__(self, memo: Any) -> "VersionData":
        return self.copy()

    def __reduce__(self) -> Any:
        return (VersionData, ())

    def __repr__(self) -> str:
        names = ("program_name", "current_package", "revision", "compile_date", "compile_time")
        return "VersionData(" + ", ".join(f"{n}={v!r}" for n, v in zip(names, self._values())) + ")"
