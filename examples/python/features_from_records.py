"""Features read from the host's records, changed and written back."""

import copy
import pickle

import numpy

import vexloutils


def widened(record: vexloutils.Record, margin: float) -> vexloutils.Record:
    """The record of a line feature whose bounding box grows by the margin on every side."""
    line = vexloutils.LineFeature.from_record(record)
    box = line.bbox
    line.bbox = numpy.concatenate((box[:3] - margin, box[3:] + margin))
    return line.to_record()


def main() -> None:
    record = vexloutils.Record(fid=12, name="flange edge", type=7, line_direction=[0.0, 0.0, 1.0],
                               length=310.0, bbox=[0.0, 0.0, 0.0, 10.0, 20.0, 5.0])
    line = vexloutils.LineFeature.from_record(record)
    same_line: vexloutils.LineFeature = pickle.loads(pickle.dumps(line))
    assert same_line == line and copy.deepcopy(line).cutable_from_z
    print(widened(record, 2.5).name, line.print_text().strip())
    patch = vexloutils.PatchFeature()
    patch.included_trim_curves = [12]
    print(repr(patch))
    try:
        vexloutils.Stage().cost_property(3)
    except IndexError as error:
        print("no such entry:", error)


if __name__ == "__main__":
    main()
