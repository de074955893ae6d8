#!/usr/bin/env python3
"""Turns a run of vexlo_bench (its --benchmark_out JSON) into the table of ratios.

    scripts/bench-table.py build/bench/results-*.json

One file or several (make bench runs each family of benchmarks in a process of its own); a
benchmark named in two files is taken from the last.

Each row compares the library with its floor (or the label rule with its regular-expression
form) measured in the same run, on the median CPU time of the repetitions, and checks the
target. It also checks that the cost per element of record reading and writing grows from
1,000 to 100,000 elements no faster than its floor's, and that each floor's time grows with
its size, so that a floor the compiler had emptied would show. Only ratios are printed:
absolute times depend on the machine.

Exit status: 0 when every target is met, 1 when one is missed or a benchmark is missing,
2 when the file cannot be read.
"""

import argparse
import json
import statistics
import sys

RECORD_SIZES = (0, 3, 1000, 100000)
CLONE_SIZES = (0, 8, 1000)
# The memcpy floor of a stream round trip: the same bytes copied in and out once.
MEMCPY_SIZES = (100000,)
# The sizes hosts meet, at which the stream is held against the format's floor.
FORMAT_SIZES = (1000, 100000)

# (title, library benchmark, reference benchmark, sizes or None, kind, target)
#   kind "ratio":   library time / reference time, at most the target
#   kind "speedup": reference time / library time, at least the target
#   kind "info ratio" / "info speedup": the same figure shown as information, no target
COMPARISONS = [
    ("Label normalisation vs QRegExp built per call", "label/library", "label/regexp",
     None, "speedup", 20.0),
    ("Label normalisation vs static QRegExp", "label/library", "label/regexp_static",
     None, "speedup", 20.0),
    ("Record write, LINEFEATURE", "record_write/line/library", "record_write/line/floor",
     RECORD_SIZES, "ratio", 1.2),
    ("Record write, PATCHFEATURE", "record_write/patch/library", "record_write/patch/floor",
     RECORD_SIZES, "ratio", 1.2),
    ("Record read, LINEFEATURE", "record_read/line/library", "record_read/line/floor",
     RECORD_SIZES, "ratio", 1.2),
    ("Record read, PATCHFEATURE", "record_read/patch/library", "record_read/patch/floor",
     RECORD_SIZES, "ratio", 1.2),
    ("Stage::clone", "clone/library", "clone/floor", CLONE_SIZES, "ratio", 1.5),
] + [
    # The stream against the format's own floor: its very bytes through the same stream by
    # standard means (writeRawData/readRawData of pieces in the L1 cache), written, read and
    # both; and against the same bytes encoded and decoded with no device at all, which at
    # 100,000 elements is a target too and at 1,000 shows what the stream itself costs.
    (f"Stream {what}, {title} vs the format's floor", f"{family}/{feature}/library",
     f"{family}/{feature}/format", FORMAT_SIZES, "ratio", 1.2)
    for family, what in (("stream", "round trip"), ("stream_write", "write"), ("stream_read", "read"))
    for feature, title in (("line", "LINEFEATURE"), ("patch", "PATCHFEATURE"))
] + [
    (f"Stream {what}, {title} vs the format's bytes without a device", f"{family}/{feature}/library",
     f"{family}/{feature}/bytes", (size,), kind, 1.2)
    for family, what in (("stream", "round trip"), ("stream_write", "write"), ("stream_read", "read"))
    for feature, title in (("line", "LINEFEATURE"), ("patch", "PATCHFEATURE"))
    for size, kind in ((1000, "info ratio"), (100000, "ratio"))
] + [
    # Information: the factor over element-by-element QDataStream calls, and the ratio to a
    # memcpy of the bytes in and out, which skips the byte order the format demands.
    ("Stream round trip vs element-by-element QDataStream, LINEFEATURE", "stream/line/library",
     "stream/line/floor", RECORD_SIZES, "info speedup", None),
    ("Stream round trip vs element-by-element QDataStream, PATCHFEATURE", "stream/patch/library",
     "stream/patch/floor", RECORD_SIZES, "info speedup", None),
    ("Stream round trip vs memcpy, LINEFEATURE", "stream/line/library", "stream/line/memcpy",
     MEMCPY_SIZES, "info ratio", None),
    ("Stream round trip vs memcpy, PATCHFEATURE", "stream/patch/library", "stream/patch/memcpy",
     MEMCPY_SIZES, "info ratio", None),
    ("Stream round trip, DisplayState", "stream/display/library", "stream/display/floor",
     None, "ratio", 1.2),
    ("Stream round trip, VersionData", "stream/version/library", "stream/version/floor",
     None, "ratio", 1.2),
] + [
    # Setters with nothing connected: the value held against the plain store, a new value
    # against the plain store and an unreceived signal. A text setter also compares the
    # texts, which neither floor does. A double's setter given the value it holds compares
    # the bits, which first moves the value out of its vector register: four instructions
    # against the store's two, in a call of a few cycles.
    (f"Setter {setter}, {case}", f"setter/{setter}/library/{side}", f"setter/{setter}/{floor}",
     None, "ratio", target)
    for setter, targets in (("stageID", (1.5, 1.5)), ("toolLength", (1.75, 1.5)), ("typeString", (2.0, 2.0)))
    for (case, side, floor), target in zip((("the value it holds", "same", "floor"),
                                            ("a new value", "new", "floor_signal")), targets)
] + [
    ("C interface: scalar accessor vs the C++ accessor", "capi_scalar/library", "capi_scalar/cpp",
     None, "ratio", 2.0),
    ("C interface: list out vs memcpy", "capi_list_out/library", "capi_list/memcpy",
     (100000,), "ratio", 1.2),
    ("C interface: list in vs memcpy", "capi_list_in/library", "capi_list/memcpy",
     (100000,), "ratio", 1.2),
    # The stage list model: data() of a property role against the property's QMetaProperty
    # read, and a stage's change, the model being its one receiver, against its setter with
    # one receiver on its own signal. With a view's receiver on dataChanged() too, the change
    # runs a second signal, and its own receiver, beside the floor's one.
    ("Stage list model: data() of toolLength vs QMetaProperty::read", "model/data_toolLength/library",
     "model/data_toolLength/floor", None, "ratio", 1.5),
    ("Stage list model: data() of label vs QMetaProperty::read", "model/data_label/library",
     "model/data_label/floor", None, "ratio", 1.5),
    ("Stage list model: a change vs the setter with one receiver", "model/change/library",
     "model/change/floor", None, "ratio", 1.5),
    ("Stage list model: a change seen by a view vs the setter with one receiver",
     "model/change_viewed/library", "model/change/floor", None, "ratio", 2.0),
    ("C interface: direction in vs the deque's assign", "capi_direction_in/library",
     "capi_direction_in/assign", (1000, 100000), "ratio", 1.2),
] + [
    (f"C interface: {title} vs the C++ setter", f"capi_set_{name}/library", f"capi_set_{name}/cpp",
     None, "ratio", 1.5)
    for name, title in (("fid", "vexlo_line_feature_set_fid"), ("length", "vexlo_line_feature_set_length"),
                        ("tool_length", "vexlo_stage_set_tool_length"))
]

# Cost per element at the large size over that at the small size, against the floor's: the
# library's growth at most the target times the floor's, which a cost that grows faster than
# the elements (a list copied again on every insert) exceeds by far.
LINEARITY = [
    ("Record write, LINEFEATURE", "record_write/line"),
    ("Record write, PATCHFEATURE", "record_write/patch"),
    ("Record read, LINEFEATURE", "record_read/line"),
    ("Record read, PATCHFEATURE", "record_read/patch"),
    # Against a floor that stores the pointers and connects each stage once.
    ("Stage list model setStages", "model/set_stages"),
]
LINEARITY_SIZES = (1000, 100000)
LINEARITY_TARGET = 1.3

# Each floor must cost more at each larger size, and its largest size at least this many
# times what the size before costs (100 and 125 times the elements there).
FLOORS = [
    ("record_write/line/floor", RECORD_SIZES),
    ("record_write/patch/floor", RECORD_SIZES),
    ("record_read/line/floor", RECORD_SIZES),
    ("record_read/patch/floor", RECORD_SIZES),
    ("clone/floor", CLONE_SIZES),
    ("stream/line/floor", RECORD_SIZES),
    ("stream/patch/floor", RECORD_SIZES),
] + [
    (f"{family}/{feature}/{floor}", FORMAT_SIZES)
    for family in ("stream", "stream_write", "stream_read")
    for feature in ("line", "patch")
    for floor in ("format", "bytes")
]
FLOOR_LAST_STEP = 10.0


UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load_medians(paths):
    """Median CPU time (ns) per run name, and the number of repetitions behind it, over the
    files in `paths`; the machine's context is the first file's."""
    context = None
    entries = {}
    for path in paths:
        with open(path, encoding="utf-8") as stream:
            data = json.load(stream)
        if context is None:
            context = data.get("context", {})
        runs = {}
        for entry in data.get("benchmarks", []):
            runs.setdefault(entry.get("run_name", entry["name"]), []).append(entry)
        entries.update(runs)
    samples = {}
    medians = {}
    for entry in (entry for runs in entries.values() for entry in runs):
        if entry.get("error_occurred"):
            continue
        name = entry.get("run_name", entry["name"])
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                medians[name] = entry["cpu_time"] * UNITS[entry.get("time_unit", "ns")]
        else:
            samples.setdefault(name, []).append(
                entry["cpu_time"] * UNITS[entry.get("time_unit", "ns")])
    times = {}
    for name, values in samples.items():
        times[name] = (medians.get(name, statistics.median(values)), len(values))
    for name, value in medians.items():
        times.setdefault(name, (value, 0))
    return context or {}, times, samples


def noisy(samples, limit=0.10):
    """Benchmarks whose repetitions spread by more than `limit` (coefficient of variation)."""
    spread = {}
    for name, values in samples.items():
        if len(values) > 1 and statistics.mean(values) > 0:
            cv = statistics.stdev(values) / statistics.mean(values)
            if cv > limit:
                spread[name] = cv
    return sorted(spread.items(), key=lambda item: -item[1])


def bench_name(base, size):
    return base if size is None else f"{base}/{size}"


def describe_machine(context):
    caches = ", ".join(
        f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB"
        + (f" (shared by {c['num_sharing']})" if c.get("num_sharing", 1) > 1 else "")
        for c in context.get("caches", []))
    load = context.get("load_avg", [])
    lines = [
        f"Run: {context.get('date', '?')} on {context.get('host_name', '?')}, "
        f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz",
    ]
    if caches:
        lines.append(f"Caches: {caches}")
    if load:
        lines.append("Load average: " + ", ".join(f"{value:.2f}" for value in load))
    if context.get("heap"):
        lines.append(f"Heap: {context['heap']}")
    if context.get("glibc_tunables"):
        lines.append(f"Environment: GLIBC_TUNABLES={context['glibc_tunables']} (set by the caller; "
                     "library and floors ran under it alike)")
    return lines


def build_rows(times):
    rows = []
    failed = False

    def time_of(name):
        return times.get(name, (None, 0))[0]

    for title, library, reference, sizes, kind, target in COMPARISONS:
        for size in sizes or (None,):
            lib = time_of(bench_name(library, size))
            ref = time_of(bench_name(reference, size))
            if size is not None:
                size_text = f"{size:,}"
            else:
                size_text = "typical labels" if library.startswith("label/") else "one value"
            if lib is None or ref is None or lib <= 0 or ref <= 0:
                rows.append((title, size_text, "not run", "", "MISSING"))
                failed = True
                continue
            if kind.startswith("info"):
                if kind == "info ratio":
                    text = f"{lib / ref:.2f}x the reference"
                else:
                    text = f"{ref / lib:.1f}x faster"
                rows.append((title, size_text, text, "information", "info"))
                continue
            if kind == "ratio":
                value = lib / ref
                ok = value <= target
                rows.append((title, size_text, f"{value:.2f}x the floor", f"<= {target:g}x",
                             "pass" if ok else "FAIL"))
            else:
                value = ref / lib
                ok = value >= target
                rows.append((title, size_text, f"{value:.1f}x faster", f">= {target:g}x",
                             "pass" if ok else "FAIL"))
            failed |= not ok

    small, large = LINEARITY_SIZES
    for title, base in LINEARITY:
        values = {}
        for side in ("library", "floor"):
            t_small = time_of(f"{base}/{side}/{small}")
            t_large = time_of(f"{base}/{side}/{large}")
            if t_small and t_large:
                values[side] = (t_large / large) / (t_small / small)
        label = f"{title}: per element at {large:,} / at {small:,}"
        if "library" not in values:
            rows.append((label, "", "not run", "", "MISSING"))
            failed = True
            continue
        if "floor" not in values:
            rows.append((label, "", "floor not run", "", "MISSING"))
            failed = True
            continue
        # Against the floor's own growth: from 1,000 to 100,000 elements the data leaves the
        # faster caches, which costs the floor as much as the library.
        growth = values["library"] / values["floor"]
        text = f"{values['library']:.2f} (floor {values['floor']:.2f}): {growth:.2f}x the floor's"
        ok = growth <= LINEARITY_TARGET
        rows.append((label, "", text, f"<= {LINEARITY_TARGET:g}x", "pass" if ok else "FAIL"))
        failed |= not ok

    for base, sizes in FLOORS:
        measured = [time_of(f"{base}/{size}") for size in sizes]
        label = f"Floor {base} grows with its size"
        if any(value is None or value <= 0 for value in measured):
            rows.append((label, "", "not run", "", "MISSING"))
            failed = True
            continue
        steps = [later / earlier for earlier, later in zip(measured, measured[1:])]
        ok = all(step > 1.0 for step in steps) and steps[-1] >= FLOOR_LAST_STEP
        span = " -> ".join(f"{size:,}" for size in sizes)
        rows.append((label, span, ", ".join(f"{step:.2f}x" for step in steps),
                     f"each > 1x, last >= {FLOOR_LAST_STEP:g}x", "pass" if ok else "FAIL"))
        failed |= not ok
    return rows, failed


def markdown(rows):
    header = ("Comparison", "Size", "Ratio", "Target", "Result")
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="JSON written by vexlo_bench --benchmark_out")
    args = parser.parse_args()
    try:
        context, times, samples = load_medians(args.results)
    except (OSError, ValueError, KeyError) as error:
        print(f"bench-table: cannot read {' '.join(args.results)}: {error}", file=sys.stderr)
        return 2

    repetitions = sorted({count for _, count in times.values()})
    rows, failed = build_rows(times)
    for line in describe_machine(context):
        print(line)
    print("Times: median CPU time of " + "/".join(str(r) for r in repetitions)
          + " repetitions per benchmark; ratios only, library side first.")
    print()
    print(markdown(rows))
    print()
    spread = noisy(samples)
    if spread:
        print("Repetitions spread by more than 10% (machine noise; the medians above absorb "
              "a minority of slow runs): "
              + ", ".join(f"{name} {cv:.0%}" for name, cv in spread))
        print()
    print("Some target was missed." if failed else "Every target is met.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
