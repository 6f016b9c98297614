#!/usr/bin/env python3
"""Prints every target of the benchmarks as a ratio, from the JSON output of
json_peers_bench and limits_bench (--benchmark_out=<file>
--benchmark_out_format=json). With repetitions, the medians are used;
otherwise the single run. Costs are CPU time.

Given several runs (one pair of files each), every row shows the median of
the runs' ratios and, in brackets, the lowest and highest: the spread
between runs. A verdict compares the unrounded median with the limit: "met"
inside it or on it, "MISSED" outside it, so a median printed as 1.05x may miss
a limit of 1.05x. When some runs fall on the other side of the limit than the
median, the verdict counts them: "met (1 of 3 runs missed)", "MISSED (1 of 3
runs met)". Rows without a limit are reports and get no verdict.

A benchmark that reported an error, in any run, or that is missing from a
run is refused: it is named on standard error, every row built on it shows
"refused" instead of a figure and a verdict, and the exit status is 1.

Usage: bench/ratios.py <json_peers.json> <limits.json> [<json_peers.json> <limits.json>]...
"""

import statistics
import sys

from errored import errors, read

DOCUMENTS = ["twitter", "citm_catalog", "canada"]


def table():
    """The rows: (what, numerator, denominator, limit, optional). The ratio
    is the numerator's cost over the denominator's; limit is None for a
    report or a pair (">=" or "<=", bound); an optional row is left out
    when its benchmarks are not in the output."""
    rows = []
    for doc in DOCUMENTS:
        uv, nl, rj = (f"Read/{doc}/{s}" for s in ("univalue", "nlohmann", "rapidjson"))
        rows.append((f"read {doc}: speed vs nlohmann", nl, uv, (">=", 2.0), False))
        rows.append((f"read {doc}: speed vs RapidJSON", rj, uv, None, False))
    for op, label in (("WriteCompact", "write compact"), ("WriteIndent2", "write indent 2")):
        for doc in DOCUMENTS:
            uv, nl, rj = (f"{op}/{doc}/{s}" for s in ("univalue", "nlohmann", "rapidjson"))
            rows.append((f"{label} {doc}: speed vs nlohmann", nl, uv, (">=", 1.0), False))
            rows.append((f"{label} {doc}: speed vs RapidJSON", rj, uv, None, False))
    rj = "BuildObject100k/members/rapidjson"
    rows.append(("AppendMember: cost per member vs AddMember",
                 "BuildObject100k/members/univalue", rj, ("<=", 1.5), False))
    rows.append(("  diagnostic, ReserveSlots first: vs AddMember",
                 "BuildObject100k/reserved/univalue", rj, None, True))

    rows.append(("SHAKE256 1 MiB: cost vs OpenSSL SHAKE256 1 MiB",
                 "Shake256MiB/velmor", "Shake256MiB/openssl", ("<=", 1.0), False))
    # Shake256MiB counts permutations as items: per item, OpenSSL's cost is its
    # average permutation within the whole hash.
    rows.append(("Keccak-f[1600] alone: cost vs OpenSSL's average SHAKE256 permutation",
                 "Keccak/velmor", "Shake256MiB/openssl", None, False))
    # SpxTree9 is priced per permutation of the tree.
    rows.append(("tree of height 9: cost vs its permutations",
                 "SpxTree9/velmor", "Keccak/velmor", ("<=", 1.05), False))
    rows.append(("tree of height 9: vs OpenSSL-priced permutations",
                 "SpxTree9/velmor", "Shake256MiB/openssl", None, False))
    four = "Sha256x4/velmor"
    rows.append(("HMAC-SHA256 32/32: cost vs four compressions",
                 "HmacSha256/velmor", four, ("<=", 1.15), False))
    rows.append(("HKDF Expand32: cost vs its two HMAC blocks (four compressions)",
                 "HkdfExpand32/velmor", four, ("<=", 1.15), False))
    rows.append(("HexStr 1 MiB: cost vs memcpy of its 2 MiB output",
                 "HexStr/velmor", "HexStr/memcpy", None, False))
    rows.append(("moving a JSON tree of 4,001 values: cost per move vs a tree of 3",
                 "JsonMove/tree4001", "JsonMove/tree3", ("<=", 1.5), False))
    return rows


def load(paths):
    """One run: maps each benchmark name to its cost of one processed unit,
    in ns (per byte, per item, or per iteration when nothing is counted),
    and each benchmark that errored to (file, message); a benchmark that
    errored has no cost."""
    costs, errored = {}, {}
    for path in paths:
        entries = read(path)
        for name, message in errors(entries).items():
            errored.setdefault(name, (path, message))
        for b in entries:
            if b.get("error_occurred"):
                continue
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"])
            if b.get("run_type") == "aggregate" or name not in costs:
                if "bytes_per_second" in b:
                    cost = 1e9 / b["bytes_per_second"]
                elif "items_per_second" in b:
                    cost = 1e9 / b["items_per_second"]
                else:
                    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
                    cost = b["cpu_time"] * scale
                costs[name] = cost
    for name in errored:
        costs.pop(name, None)  # refused, even where another repetition ran
    return costs, errored


def verdict(middle, values, limit):
    """Judges the unrounded median `middle` of the runs' ratios `values`, and
    counts the runs that fall on the other side of the limit."""
    if limit is None:
        return ""
    op, bound = limit

    def inside(value):
        return value >= bound if op == ">=" else value <= bound

    met = inside(middle)
    judged = "met" if met else "MISSED"
    others = sum(1 for value in values if inside(value) != met)
    if others:
        judged += f" ({others} of {len(values)} runs {'missed' if met else 'met'})"
    return judged


def bound_text(bound):
    """1.0, 1.05, 2.0: at least one decimal, as the README writes limits."""
    text = f"{bound:.2f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def main():
    args = sys.argv[1:]
    if not args or len(args) % 2 != 0:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        runs = [(args[i:i + 2], *load(args[i:i + 2])) for i in range(0, len(args), 2)]
    except ValueError as e:
        print(f"ratios: {e}", file=sys.stderr)
        return 1

    problems = {}  # benchmark name -> why it is refused, first run that says so
    for files, costs, errored in runs:
        for name, (path, message) in errored.items():
            problems.setdefault(name, f"{name} errored in {path}: {message}")

    lines = []
    for what, numerator, denominator, limit, optional in table():
        names = (numerator, denominator)
        if optional and any(n not in costs and n not in errored
                            for _, costs, errored in runs for n in names):
            continue
        target = "(report)" if limit is None else f"{limit[0]} {bound_text(limit[1])}x"
        refused = []
        for files, costs, errored in runs:
            for name in names:
                if name in costs:
                    continue
                if name not in errored:
                    problems.setdefault(name, f"{name} is missing from {' and '.join(files)}")
                if name not in refused:
                    refused.append(name)
        if refused:
            lines.append((what, "refused", target, f"no verdict: {', '.join(refused)}"))
            continue
        values = [costs[numerator] / costs[denominator] for _, costs, _ in runs]
        middle = statistics.median(values)
        figure = f"{middle:.2f}x"
        if len(values) > 1:
            figure += f" ({min(values):.2f}-{max(values):.2f})"
        lines.append((what, figure, target, verdict(middle, values, limit)))
    width = max(len(line[0]) for line in lines)
    figure_width = max(len(line[1]) for line in lines)
    for what, figure, target, judged in lines:
        print(f"{what:<{width}}  {figure:>{figure_width}}  {target:<9} {judged}".rstrip())
    for why in problems.values():
        print(f"ratios: refused: {why}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
