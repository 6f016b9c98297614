#!/usr/bin/env bash
# Whole-process start-up: the diagnostics program, started and run to exit
# with its report written to a pipe, against bench/startup_baseline.cpp (same
# linking, writes 5 KB to standard output). Both run in one hyperfine run,
# without a shell in between; the ratio is the program's median over the
# baseline's median.
# Usage: bench/startup.sh <bench-build-dir> [--brief]
#   --brief: a few runs of each (CI: checks that it runs), not a measurement.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <bench-build-dir> [--brief]" >&2
    exit 2
fi
build_dir=$1
program="${build_dir}/src/backendinfo/velmor-matmul-backend-info"
baseline="${build_dir}/bench/startup_baseline"
runs=(--warmup 50 --runs 2000)
if [[ "${2:-}" == "--brief" ]]; then
    runs=(--warmup 3 --runs 10)
fi
for f in "${program}" "${baseline}"; do
    if [[ ! -x "${f}" ]]; then
        echo "startup: ${f} not built (build the bench preset)" >&2
        exit 1
    fi
done

json=$(mktemp)
trap 'rm -f "${json}"' EXIT
hyperfine --shell=none --output=pipe --style=basic "${runs[@]}" --export-json "${json}" \
    -n program "${program}" -n baseline "${baseline}"
python3 - "${json}" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
program, baseline = results["program"]["median"], results["baseline"]["median"]
print(f"startup: program {program * 1e6:.0f} us, baseline {baseline * 1e6:.0f} us, "
      f"ratio {program / baseline:.2f}x (target at most 1.2x)")
PY
