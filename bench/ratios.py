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

Usage: bench/ratios.py <json_peers.json> <limits.json> [<json_peers.json> <limits.json>]...
"""

import json
import statistics
import sys

DOCUMENTS = ["twitter", "citm_catalog", "canada"]


def load(paths):
    """Maps each benchmark name to its cost of one processed unit, in ns
    (per byte, per item, or per iteration when nothing is counted)."""
    costs = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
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
    return costs


def ratios(c):
    """The rows of one run: (what, ratio, limit), limit being None for a
    report or a pair (">=" or "<=", bound)."""
    rows = []
    for doc in DOCUMENTS:
        uv, nl, rj = (c[f"Read/{doc}/{s}"] for s in ("univalue", "nlohmann", "rapidjson"))
        rows.append((f"read {doc}: speed vs nlohmann", nl / uv, (">=", 2.0)))
        rows.append((f"read {doc}: speed vs RapidJSON", rj / uv, None))
    for op, label in (("WriteCompact", "write compact"), ("WriteIndent2", "write indent 2")):
        for doc in DOCUMENTS:
            uv, nl, rj = (c[f"{op}/{doc}/{s}"] for s in ("univalue", "nlohmann", "rapidjson"))
            rows.append((f"{label} {doc}: speed vs nlohmann", nl / uv, (">=", 1.0)))
            rows.append((f"{label} {doc}: speed vs RapidJSON", rj / uv, None))
    uv, rj = c["BuildObject100k/members/univalue"], c["BuildObject100k/members/rapidjson"]
    rows.append(("AppendMember: cost per member vs AddMember", uv / rj, ("<=", 1.5)))
    reserved = c.get("BuildObject100k/reserved/univalue")
    if reserved:
        rows.append(("  diagnostic, ReserveSlots first: vs AddMember", reserved / rj, None))

    shake, shake_ossl = c["Shake256MiB/velmor"], c["Shake256MiB/openssl"]
    perm = c["Keccak/velmor"]
    rows.append(("SHAKE256 1 MiB: cost vs OpenSSL SHAKE256 1 MiB", shake / shake_ossl,
                 ("<=", 1.0)))
    # Shake256MiB counts permutations as items: per item, OpenSSL's cost is its
    # average permutation within the whole hash.
    rows.append(("Keccak-f[1600] alone: cost vs OpenSSL's average SHAKE256 permutation",
                 perm / shake_ossl, None))
    tree = c["SpxTree9/velmor"]  # per permutation of the tree
    rows.append(("tree of height 9: cost vs its permutations", tree / perm, ("<=", 1.05)))
    rows.append(("tree of height 9: vs OpenSSL-priced permutations", tree / shake_ossl, None))
    four = c["Sha256x4/velmor"]
    rows.append(("HMAC-SHA256 32/32: cost vs four compressions", c["HmacSha256/velmor"] / four,
                 ("<=", 1.15)))
    rows.append(("HKDF Expand32: cost vs its two HMAC blocks (four compressions)",
                 c["HkdfExpand32/velmor"] / four, ("<=", 1.15)))
    rows.append(("HexStr 1 MiB: cost vs memcpy of its 2 MiB output",
                 c["HexStr/velmor"] / c["HexStr/memcpy"], None))
    rows.append(("moving a JSON tree of 4,001 values: cost per move vs a tree of 3",
                 c["JsonMove/tree4001"] / c["JsonMove/tree3"], ("<=", 1.5)))
    return rows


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
    runs = [ratios(load(args[i:i + 2])) for i in range(0, len(args), 2)]
    lines = []
    for i, (what, _, limit) in enumerate(runs[0]):
        values = [run[i][1] for run in runs]
        middle = statistics.median(values)
        figure = f"{middle:.2f}x"
        if len(values) > 1:
            figure += f" ({min(values):.2f}-{max(values):.2f})"
        target = "(report)" if limit is None else f"{limit[0]} {bound_text(limit[1])}x"
        lines.append((what, figure, target, verdict(middle, values, limit)))
    width = max(len(line[0]) for line in lines)
    figure_width = max(len(line[1]) for line in lines)
    for what, figure, target, judged in lines:
        print(f"{what:<{width}}  {figure:>{figure_width}}  {target:<9} {judged}".rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
