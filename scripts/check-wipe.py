#!/usr/bin/env python3
"""Checks that memory_cleanse's zero stores survive an optimising compiler.

Usage: check-wipe.py --cxx COMPILER --src SRC_DIR

Compiles a small probe at -O2 to assembly with the given compiler, with the
wipe's own source included so that it is inlined: the most the optimiser can
see. Each probe function fills a local buffer through an opaque call and
wipes it just before it goes out of scope, so the fill is a dead store to any
compiler that does not honour the wipe's barrier. A control function does the
same with a plain memset; the compiler must drop that one, or the probe could
not tell a kept wipe from a dropped one.

Exits 0 when every probe keeps its stores or memset call and every control
has lost them, 1 otherwise, printing the assembly of the offending function.
"""

import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

PROBE = r"""
#include <cstddef>
#include <cstring>

#include "support/cleanse.cpp"

extern "C" void Fill(unsigned char* p, std::size_t n);

extern "C" void ProbeVariable(std::size_t n)
{
    unsigned char secret[256];
    Fill(secret, n);
    memory_cleanse(secret, n);
}

extern "C" void ControlVariable(std::size_t n)
{
    unsigned char secret[256];
    Fill(secret, n);
    std::memset(secret, 0, n);
}

extern "C" void ProbeFixed()
{
    unsigned char secret[32];
    Fill(secret, sizeof(secret));
    memory_cleanse(secret, sizeof(secret));
}

extern "C" void ControlFixed()
{
    unsigned char secret[32];
    Fill(secret, sizeof(secret));
    std::memset(secret, 0, sizeof(secret));
}
"""

CALL_FILL = re.compile(r"^\s*(callq?|bl)\s+Fill\b")
CALL_MEMSET = re.compile(r"^\s*(callq?|jmpq?|bl|b)\s+memset\b")
# A store to memory: x86-64 AT&T syntax (memory destination last), or an
# aarch64 str/stp.
STORE = re.compile(r"^\s*(mov\w*\s+\S+,\s*-?\w*\(%\w+\)|st[rp]\w*\s)")


def function_bodies(asm):
    """{name: [instruction lines]} for the probe and control functions."""
    bodies = {}
    current = None
    for line in asm.splitlines():
        label = re.match(r"^(\w+):", line)
        if label and (label.group(1).startswith("Probe") or label.group(1).startswith("Control")):
            current = label.group(1)
            bodies[current] = []
        elif label and not label.group(1).startswith("."):
            current = None
        elif current and line.startswith("\t") and not line.lstrip().startswith("."):
            bodies[current].append(line)
    return bodies


def wipes_after_fill(body):
    """True when a memset call or a store follows the call to Fill."""
    after = False
    for line in body:
        if CALL_FILL.match(line):
            after = True
        elif after and (CALL_MEMSET.match(line) or STORE.match(line)):
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--src", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        probe = Path(tmp) / "wipe_probe.cpp"
        probe.write_text(PROBE)
        asm = subprocess.run(
            [args.cxx, "-std=c++20", "-O2", "-fno-stack-protector", "-I", args.src, "-S", "-o",
             "-", str(probe)], check=True, capture_output=True, text=True).stdout

    bodies = function_bodies(asm)
    failures = []
    for name in ("ProbeVariable", "ProbeFixed", "ControlVariable", "ControlFixed"):
        body = bodies.get(name)
        if not body or not any(CALL_FILL.match(line) for line in body):
            failures.append((name, "not found in the assembly", body or []))
            continue
        want = name.startswith("Probe")
        if wipes_after_fill(body) != want:
            what = "lost its wipe" if want else "kept its dead memset: the probe proves nothing"
            failures.append((name, what, body))

    for name, what, body in failures:
        print(f"{name}: {what}")
        print("\n".join(body))
    print(f"{args.cxx}: {'FAILED' if failures else 'the wipe survives -O2'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
