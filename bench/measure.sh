#!/usr/bin/env bash
# The full measurement behind bench/README.md: both benchmark programs with
# repetitions (medians), every target as a ratio, then the start-up run.
# Usage: bench/measure.sh <bench-build-dir> [repetitions, default 10]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <bench-build-dir> [repetitions]" >&2
    exit 2
fi
build_dir=$1
repetitions=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "${out}"' EXIT

for program in json_peers_bench limits_bench; do
    "${build_dir}/bench/${program}" --benchmark_repetitions="${repetitions}" \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="${out}/${program}.json" --benchmark_out_format=json
done
python3 "${here}/ratios.py" "${out}/json_peers_bench.json" "${out}/limits_bench.json"
"${here}/startup.sh" "${build_dir}"
