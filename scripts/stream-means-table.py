#!/usr/bin/python3
"""The stream operators' non-standard means beside their standard forms, from a run of
vexlo_bench's means family (bench/stream_means_bench.cpp, its --benchmark_out JSON).

    scripts/stream-means-table.py build/bench/results-means.json

Each row is the standard form's median CPU time over that of the means the library ships,
measured in the same run: how many times faster the non-standard means is. A means earns
its place at 1.2 or more. Only ratios are printed. A means whose build the run does not
have (one the library no longer holds) has no rows.
"""

import json
import statistics
import sys

MEANS = (
    ("deque", "libstdc++'s private deque iterator members (standard: public iterators, scratch piece)",
     ("write", "read")),
    ("writes", "write into a QBuffer's array, with the protected isSignalConnected (standard: writeRawData)",
     ("write",)),
    ("reads", "read a QBuffer's array in place (standard: readRawData)", ("read",)),
)
SIZES = (1000, 100000)
FEATURES = (("line", "LINEFEATURE"), ("patch", "PATCHFEATURE"))


def medians(path):
    with open(path, encoding="utf-8") as handle:
        run = json.load(handle)
    samples = {}
    for bench in run["benchmarks"]:
        if bench.get("run_type") == "aggregate" or bench.get("error_occurred"):
            continue
        samples.setdefault(bench["run_name"], []).append(bench["cpu_time"])
    return run.get("context", {}), {name: statistics.median(times) for name, times in samples.items()}


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    context, times = medians(sys.argv[1])
    print(f"Machine: {context.get('host_name', '?')}, {context.get('num_cpus', '?')} CPUs; ratios only.")
    print()
    print("| Means | Feature | Side | 1,000 | 100,000 |")
    print("|---|---|---|---|---|")
    missing = False
    for build, title, sides in MEANS:
        # A means the library no longer has is no longer built: no rows for it.
        if not any(name.startswith("means/") and name.split("/")[3] == build for name in times):
            continue
        for feature, feature_name in FEATURES:
            for side in sides:
                cells = []
                for size in SIZES:
                    shipped = times.get(f"means/{feature}/{side}/shipped/{size}")
                    standard = times.get(f"means/{feature}/{side}/{build}/{size}")
                    if shipped is None or standard is None:
                        cells.append("missing")
                        missing = True
                    else:
                        cells.append(f"{standard / shipped:.2f}")
                print(f"| {title} | {feature_name} | {side} | {cells[0]} | {cells[1]} |")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
