#!/usr/bin/env bash
# The full measurement behind bench/README.md: both benchmark programs with
# repetitions (medians), run several times one after the other, every target
# as a ratio with its spread between the runs, then the start-up run.
# Usage: bench/measure.sh <bench-build-dir> [repetitions, default 10] [runs, default 3]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <bench-build-dir> [repetitions] [runs]" >&2
    exit 2
fi
build_dir=$1
repetitions=${2:-10}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "${out}"' EXIT

files=()
for ((run = 1; run <= runs; ++run)); do
    for program in json_peers_bench limits_bench; do
        "${build_dir}/bench/${program}" --benchmark_repetitions="${repetitions}" \
            --benchmark_report_aggregates_only=true \
            --benchmark_out="${out}/${program}.${run}.json" --benchmark_out_format=json
        files+=("${out}/${program}.${run}.json")
    done
done
python3 "${here}/ratios.py" "${files[@]}"
"${here}/startup.sh" "${build_dir}"
