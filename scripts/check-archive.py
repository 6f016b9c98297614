#!/usr/bin/env python3
"""Checks the build properties of one of the two static libraries.

Usage:
  check-archive.py --mode consensus|pqc --archive LIB.a --nm NM --readelf READELF
                   --members NAME.o [NAME.o ...] [--source-dir DIR]

Both modes check that the archive holds exactly the expected member objects,
each once, and (given --source-dir) that no object names the source directory
outside its debug information. The consensus mode then checks that every
defined global function is hidden (only the PQCLEAN_MLKEM768_CLEAN_ functions
are exported, and the two ML-KEM-768 members export all five of them and
define no other global function), that every object references the stack
protector, and that every object carries the GNU property note of its
architecture's branch protection (BTI and PAC on aarch64, IBT and SHSTK on
x86_64). The pqc mode checks that every defined global function has default
visibility and that no object references the stack protector or requires
branch protection.

Exits 0 when every check passes, 1 with one line per failure otherwise.
"""

import argparse
import re
import subprocess
import sys

EXPORTED_PREFIX = "PQCLEAN_MLKEM768_CLEAN_"
# consensus: the functions each ML-KEM-768 member exports, all of them and no
# other global function (its helpers have internal linkage); the other
# members export none.
EXPORTED_FUNCTIONS = {
    "symmetric-shake.cpp.o": {EXPORTED_PREFIX + "kyber_shake128_absorb",
                              EXPORTED_PREFIX + "kyber_shake256_prf",
                              EXPORTED_PREFIX + "kyber_shake256_rkprf"},
    "cbd.cpp.o": {EXPORTED_PREFIX + "poly_cbd_eta1", EXPORTED_PREFIX + "poly_cbd_eta2"},
}
STACK_PROTECTOR = ("__stack_chk_fail", "__stack_chk_guard")
EM_X86_64 = 62
EM_AARCH64 = 183


def read_members(path):
    """Names and contents of the members of an ar archive, in order."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"!<arch>\n"):
        raise SystemExit(f"{path}: not an ar archive")
    pos = 8
    long_names = b""
    members = []
    while pos + 60 <= len(data):
        header = data[pos:pos + 60]
        name = header[:16].decode().rstrip()
        size = int(header[48:58].decode())
        body = data[pos + 60:pos + 60 + size]
        pos += 60 + size + (size & 1)
        if name in ("/", "/SYM64/"):
            continue  # symbol index
        if name == "//":
            long_names = body
            continue
        if name.startswith("/") and name[1:].isdigit():
            start = int(name[1:])
            end = long_names.index(b"/\n", start)
            name = long_names[start:end].decode()
        else:
            name = name.rstrip("/")
        members.append((name, body))
    return members


def loaded_bytes(body):
    """The contents of an ELF64 object's sections, debug information left out."""
    if body[:5] != b"\x7fELF\x02":
        return body
    shoff = int.from_bytes(body[0x28:0x30], "little")
    shentsize = int.from_bytes(body[0x3a:0x3c], "little")
    shnum = int.from_bytes(body[0x3c:0x3e], "little")
    shstrndx = int.from_bytes(body[0x3e:0x40], "little")

    def header(i):
        h = body[shoff + i * shentsize:shoff + (i + 1) * shentsize]
        return (int.from_bytes(h[0:4], "little"), int.from_bytes(h[4:8], "little"),
                int.from_bytes(h[24:32], "little"), int.from_bytes(h[32:40], "little"))

    _, _, names_offset, _ = header(shstrndx)
    kept = []
    for i in range(shnum):
        name_offset, sh_type, offset, size = header(i)
        start = names_offset + name_offset
        name = body[start:body.index(b"\0", start)].decode()
        if sh_type != 8 and ".debug" not in name:  # 8: SHT_NOBITS
            kept.append(body[offset:offset + size])
    return b"".join(kept)


def run(tool, *args):
    return subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout


def split_by_member(text, archive):
    """Splits readelf output for an archive into {member: lines}."""
    sections = {}
    current = None
    pattern = re.compile(r"^File: " + re.escape(archive) + r"\((.*)\)$")
    for line in text.splitlines():
        match = pattern.match(line)
        if match:
            current = match.group(1)
            sections[current] = []
        elif current is not None:
            sections[current].append(line)
    return sections


def defined_global_functions(lines):
    """(name, visibility) of each defined global or weak function symbol."""
    result = []
    for line in lines:
        fields = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(fields) < 8 or not fields[0].endswith(":"):
            continue
        sym_type, bind, vis, ndx, name = fields[3], fields[4], fields[5], fields[6], fields[7]
        if sym_type == "FUNC" and bind in ("GLOBAL", "WEAK") and ndx != "UND":
            result.append((name, vis))
    return result


def undefined_symbols(nm, archive):
    """{member: set of undefined symbol names}, from nm -A."""
    result = {}
    for line in run(nm, "-A", "-u", archive).splitlines():
        # archive:member: U name   (the address column is blank)
        match = re.match(r"^.*?:([^:]+):\s+U\s+(\S+)$", line)
        if match:
            result.setdefault(match.group(1), set()).add(match.group(2))
    return result


def feature_line(lines):
    for line in lines:
        if "feature:" in line:
            return line.split("feature:", 1)[1].strip()
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mode", choices=("consensus", "pqc"), required=True)
    parser.add_argument("--archive", required=True)
    parser.add_argument("--nm", required=True)
    parser.add_argument("--readelf", required=True)
    parser.add_argument("--members", nargs="+", required=True)
    parser.add_argument("--source-dir",
                        help="no object may name this directory outside its "
                        "debug information (assertion reports name files relative to it)")
    args = parser.parse_args()

    failures = []
    members = read_members(args.archive)
    names = [name for name, _ in members]
    if sorted(names) != sorted(args.members):
        failures.append(f"members are {sorted(names)}, expected {sorted(args.members)}")

    machines = {int.from_bytes(body[18:20], "little") for _, body in members
                if body[:4] == b"\x7fELF"}
    symbols = split_by_member(run(args.readelf, "-sW", args.archive), args.archive)
    notes = split_by_member(run(args.readelf, "-nW", args.archive), args.archive)
    undefined = undefined_symbols(args.nm, args.archive)

    for name, body in members:
        if args.source_dir:
            if args.source_dir.rstrip("/").encode() + b"/" in loaded_bytes(body):
                failures.append(f"{name}: names the build machine's path {args.source_dir}")
        functions = defined_global_functions(symbols.get(name, []))
        if not functions:
            failures.append(f"{name}: defines no global function")
        for function, vis in functions:
            if args.mode == "consensus":
                want = "DEFAULT" if function.startswith(EXPORTED_PREFIX) else "HIDDEN"
            else:
                want = "DEFAULT"
            if vis != want:
                failures.append(f"{name}: {function} has visibility {vis}, expected {want}")
        if args.mode == "consensus" and name in EXPORTED_FUNCTIONS:
            exported = {function for function, vis in functions if vis == "DEFAULT"}
            for missing in sorted(EXPORTED_FUNCTIONS[name] - exported):
                failures.append(f"{name}: does not export {missing}")
            for extra in sorted({function for function, _ in functions} - EXPORTED_FUNCTIONS[name]):
                failures.append(f"{name}: {extra} is global; only the exports may be")

        references = undefined.get(name, set()) & set(STACK_PROTECTOR)
        features = feature_line(notes.get(name, []))
        if args.mode == "consensus":
            if not references:
                failures.append(f"{name}: no reference to the stack protector")
            if EM_AARCH64 in machines and not ("BTI" in features and "PAC" in features):
                failures.append(f"{name}: no BTI and PAC property note (found '{features}')")
            if EM_X86_64 in machines and not ("IBT" in features and "SHSTK" in features):
                failures.append(f"{name}: no IBT and SHSTK property note (found '{features}')")
        else:
            if references:
                failures.append(f"{name}: references {sorted(references)}")
            if "BTI" in features or "PAC" in features:
                failures.append(f"{name}: requires branch protection ('{features}')")

    for failure in failures:
        print(failure)
    print(f"{args.archive}: {len(names)} members, {'FAILED' if failures else 'all checks passed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
