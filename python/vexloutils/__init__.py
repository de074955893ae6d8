"""VEXLOUtils for Python: the library's classes over its C interface.

    import vexloutils
    line = vexloutils.LineFeature(120.5, "trim line")
    stage = vexloutils.Stage("OP20")          # label "OP 20"
    stage.add_cost_property(vexloutils.CostProperty("press force", 800.0))

Names are Python's; each docstring names the C++ member it wraps. The reference of the whole
library, with the table of Python and C++ names, is installed with the library's development
package as /usr/share/doc/libvexloutils-dev/reference.md (libvexloutilsqt6-dev for the Qt 6
flavour; in the source tree docs/reference.md).

library_version() and library_flavour() tell which build of the library the package runs on.
The package is called vexloutils for either flavour of the library: a build against the Qt 6
flavour replaces one against the Qt 5 flavour, and the other way round.

Threads may share every object: the package calls the library while it holds the
interpreter lock, so a read racing a write gives the value before it or after it, whole.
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
    "Record", "Stage", "VersionData", "VexloError", "WrongHandleError", "library_flavour",
    "library_version", "__version__",
]

__version__ = "1.3.0"


def library_version() -> str:
    """The version of the library the package runs on, like "1.3.0" (vexlo_version_string)."""
    return str(_ffi.string(_lib.vexlo_version_string()).decode("ascii"))


def library_flavour() -> str:
    """The flavour of the library the package was built against and runs on: "Qt 5" for
    libVEXLOUtils.so.1, "Qt 6" for libVEXLOUtilsQt6.so.1."""
    return f"Qt {_lib.vexlo_python_qt_major()}"
