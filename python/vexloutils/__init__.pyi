from vexloutils._support import BufferTooSmallError as BufferTooSmallError
from vexloutils._support import IndexOutOfRangeError as IndexOutOfRangeError
from vexloutils._support import InternalError as InternalError
from vexloutils._support import InvalidArgumentError as InvalidArgumentError
from vexloutils._support import ListTooLongError as ListTooLongError
from vexloutils._support import NullArgumentError as NullArgumentError
from vexloutils._support import OutOfMemoryError as OutOfMemoryError
from vexloutils._support import VexloError as VexloError
from vexloutils._support import WrongHandleError as WrongHandleError
from vexloutils.costs import CostDriverEnum as CostDriverEnum
from vexloutils.costs import CostProperty as CostProperty
from vexloutils.features import LineFeature as LineFeature
from vexloutils.features import PatchFeature as PatchFeature
from vexloutils.info import DisplayState as DisplayState
from vexloutils.info import VersionData as VersionData
from vexloutils.records import ProcessingUnit as ProcessingUnit
from vexloutils.records import Record as Record
from vexloutils.stages import DrawingStage as DrawingStage
from vexloutils.stages import Stage as Stage

__all__ = [
    "BufferTooSmallError", "CostDriverEnum", "CostProperty", "DisplayState", "DrawingStage",
    "IndexOutOfRangeError", "InternalError", "InvalidArgumentError", "LineFeature",
    "ListTooLongError", "NullArgumentError", "OutOfMemoryError", "PatchFeature", "ProcessingUnit",
    "Record", "Stage", "VersionData", "VexloError", "WrongHandleError", "library_flavour",
    "library_version", "__version__",
]
__version__: str

def library_version() -> str: ...
def library_flavour() -> str: ...
