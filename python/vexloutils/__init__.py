"""VEXLOUtils for Python: the library's classes over its C interface.

    import vexloutils
    line = vexloutils.LineFeature(120.5, "trim line")
    stage = vexloutils.Stage("OP20")          # label "OP 20"
    stage.add_cost_property(vexloutils.CostProperty("press force", 800.0))

Names are Python's; each docstring names the C++ member it wraps, and docs/reference.md has
the whole table.
"""

from vexloutils._support import (BufferTooSmallError, IndexOutOfRangeError, InternalError,
                                 InvalidArgumentError, ListTooLongError, NullArgumentError,
                                 OutOfMemoryError, VexloError, WrongHandleError)
from vexloutils._vexlo_c import ffi as _ffi
from vexloutils._vexlo_c import lib as _lib
from vexloutils.costs import CostDriverEnum, CostProperty
from vexloutils.features import LineFeature, PatchFeature
from vexloutils.info import DisplayState, VersionData
from vexloutils.records import ProcessingUnit, Record
from vexloutils.stages import DrawingStage, Stage

__all__ = [
    "BufferTooSmallError", "CostDriverEnum", "CostProperty", "DisplayState", "DrawingStage",
    "IndexOutOfRangeError", "InternalError", "InvalidArgumentError", "LineFeature",
    "ListTooLongError", "NullArgumentError", "OutOfMemoryError", "PatchFeature", "ProcessingUnit",
    "Record", "Stage", "VersionData", "VexloError", "WrongHandleError", "library_version",
    "__version__",
]

__version__ = "1.2.0"


def library_version() -> str:
    """The version of the library the package runs on, like "1.2.0" (vexlo_version_string)."""
    return str(_ffi.string(_lib.vexlo_version_string()).decode("ascii"))
