#!/usr/bin/env python3
"""Names every benchmark that reported an error in Google Benchmark JSON
output (--benchmark_out=<file> --benchmark_out_format=json): one line each,
with its message. Google Benchmark prints such an error and still exits 0,
so this is what tells a failed benchmark from a run one. Exits 1 when a
benchmark errored or a file cannot be read, 0 otherwise.

Usage: bench/errored.py <file.json>...
"""

import json
import sys


def read(path):
    """The file's benchmark entries; raises ValueError with the reason when
    the file cannot be read or is not benchmark output."""
    try:
        with open(path) as f:
            return json.load(f)["benchmarks"]
    except (OSError, ValueError, KeyError, TypeError) as e:
        raise ValueError(f"cannot read {path}: {type(e).__name__}: {e}") from None


def errors(entries):
    """Maps the name of every benchmark that errored in `entries` to its
    first error message, in the order they occur."""
    found = {}
    for b in entries:
        if b.get("error_occurred"):
            found.setdefault(b.get("run_name", b.get("name", "?")), b.get("error_message", ""))
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    status = 0
    for path in sys.argv[1:]:
        try:
            entries = read(path)
        except ValueError as e:
            print(e, file=sys.stderr)
            status = 1
            continue
        for name, message in errors(entries).items():
            print(f"{name} errored: {message}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
