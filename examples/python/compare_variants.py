"""Two line-ups of one part compared by their press-force cost driver."""

import vexloutils

trim = vexloutils.LineFeature(842.5, "outer trim")
force = vexloutils.CostProperty("press force", 800.0)
variants = {name: vexloutils.Stage(label) for name, label in (("A", "OP20"), ("B", "OP30"))}
for stage in variants.values():
    stage.set_stage_type_key("key_trim_pierce")
    stage.tool_length, stage.tool_width = trim.length + 200.0, 600.0
    stage.add_cost_property(force)  # shared: one change shows in every stage
force.value = 950.0
for name, stage in variants.items():
    driver = stage.cost_property(0)
    print(name, stage.label, stage.stage_type, driver.value if driver else None, stage.tipping_vector)
