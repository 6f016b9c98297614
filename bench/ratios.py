#!/usr/bin/env python3
"""Prints every target of the benchmarks as a ratio, from the JSON output of
json_peers_bench and limits_bench (--benchmark_out=<file>
--benchmark_out_format=json). With repetitions, the medians are used;
otherwise the single run. Costs are CPU time.

Usage: bench/ratios.py <json_peers.json> <limits.json>
"""

import json
import sys

DOCUMENTS = ["twitter", "citm_catalog", "canada"]
# Permutations in one 9-high tree: 512 leaves of 565, plus 511 inner nodes.
TREE_PERMUTATIONS = 289_791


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


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    c = load(sys.argv[1:])
    rows = []

    def row(what, ratio, target, met):
        rows.append((what, f"{ratio:.2f}x", target, "met" if met else "MISSED"))

    for doc in DOCUMENTS:
        uv, nl, rj = (c[f"Read/{doc}/{s}"] for s in ("univalue", "nlohmann", "rapidjson"))
        row(f"read {doc}: speed vs nlohmann", nl / uv, ">= 2x", nl / uv >= 2)
        rows.append((f"read {doc}: speed vs RapidJSON", f"{rj / uv:.2f}x", "(report)", ""))
    for op, label in (("WriteCompact", "write compact"), ("WriteIndent2", "write indent 2")):
        for doc in DOCUMENTS:
            uv, nl, rj = (c[f"{op}/{doc}/{s}"] for s in ("univalue", "nlohmann", "rapidjson"))
            row(f"{label} {doc}: speed vs nlohmann", nl / uv, ">= 1x", nl / uv >= 1)
            rows.append((f"{label} {doc}: speed vs RapidJSON", f"{rj / uv:.2f}x", "(report)", ""))
    uv, rj = c["BuildObject100k/members/univalue"], c["BuildObject100k/members/rapidjson"]
    row("AppendMember: cost per member vs AddMember", uv / rj, "<= 1.5x", uv / rj <= 1.5)
    reserved = c.get("BuildObject100k/reserved/univalue")
    if reserved:
        rows.append(("  diagnostic, ReserveSlots first: vs AddMember", f"{reserved / rj:.2f}x",
                     "(report)", ""))

    perm, perm_ossl = c["Keccak/velmor"], c["Keccak/openssl"]
    row("Keccak-f[1600]: cost vs one OpenSSL SHAKE256 permutation", perm / perm_ossl, "<= 1.0x",
        perm / perm_ossl <= 1.0)
    rows.append(("SHAKE256 1 MiB: cost vs OpenSSL",
                 f"{c['Shake256MiB/velmor'] / perm_ossl:.2f}x", "(report)", ""))
    tree = c["SpxTree9/velmor"]  # per permutation of the tree
    row("tree of height 9: cost vs its permutations", tree / perm, "<= 1.05x", tree / perm <= 1.05)
    rows.append(("tree of height 9: vs OpenSSL-priced permutations", f"{tree / perm_ossl:.2f}x",
                 "(report)", ""))
    four = c["Sha256x4/velmor"]
    row("HMAC-SHA256 32/32: cost vs four compressions", c["HmacSha256/velmor"] / four, "<= 1.15x",
        c["HmacSha256/velmor"] / four <= 1.15)
    row("HKDF Expand32: cost vs its two HMAC blocks (four compressions)",
        c["HkdfExpand32/velmor"] / four, "<= 1.15x", c["HkdfExpand32/velmor"] / four <= 1.15)
    hex_ratio = c["HexStr/table"] / c["HexStr/velmor"]
    row("HexStr 1 MiB: speed vs pair-table loop", hex_ratio, ">= 0.9x", hex_ratio >= 0.9)

    width = max(len(r[0]) for r in rows)
    for what, ratio, target, verdict in rows:
        print(f"{what:<{width}}  {ratio:>7}  {target:<9} {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
