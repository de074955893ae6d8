"""Objects of every class (100,000 unless the first argument says) made, used, copied and
dropped, for valgrind's leak check (scripts/check-python.sh): every block the library or the
compiled module allocates is freed by the time the loop ends."""

import copy
import gc
import pickle
import sys

import vexloutils as vx

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000
PER_ROUND = 10  # objects each round makes and drops


def one_round(index: int) -> None:
    record = vx.Record(fid=index, name="line", type=7, included_feature_ids=[1, 2],
                       processing_units=[vx.ProcessingUnit(1, 2, 3, 4, 5, 6)],
                       line_direction=[0.0, 0.0, 1.0], bbox=[1.0, 2.0])
    line = vx.LineFeature.from_record(record)
    line.to_record()
    patch = copy.deepcopy(vx.PatchFeature.from_record(record))
    prop = vx.CostProperty("force", 1.0)
    stage = vx.DrawingStage("OP20", vx.CostDriverEnum(2.0, "draw"))
    stage.add_cost_property(prop)
    stage.allowed_operation_types = ["key_draw"]
    clone = pickle.loads(pickle.dumps(stage.clone()))
    clone.cost_property(0)
    vx.DisplayState(1, 2, 3, 4, 5, 6, 7, 8).copy()
    vx.VersionData().program_name
    cycle = [line, patch, clone]
    cycle.append(cycle)  # freed only by the collector


for index in range(ROUNDS // PER_ROUND):
    one_round(index)
gc.collect()
print(f"{ROUNDS // PER_ROUND * PER_ROUND} objects made and dropped")
