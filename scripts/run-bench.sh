#!/usr/bin/env bash
# Runs every benchmark program of a bench build (bench/*_bench), then the
# start-up measurement (bench/startup.sh).
# Usage: scripts/run-bench.sh <bench-build-dir> [--brief]
#   --brief: one short run of each, as CI does (checks that they run).
#   Further arguments are passed to every program (e.g. --benchmark_filter=Parse).
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <bench-build-dir> [--brief] [benchmark options...]" >&2
    exit 2
fi
build_dir=$1
shift
options=()
for arg in "$@"; do
    if [[ "${arg}" == "--brief" ]]; then
        options+=(--benchmark_min_time=0.01)
    else
        options+=("${arg}")
    fi
done

found=0
for program in "${build_dir}"/bench/*_bench; do
    [[ -x "${program}" ]] || continue
    found=1
    echo "=== ${program##*/}"
    "${program}" "${options[@]}"
done
if [[ ${found} -eq 0 ]]; then
    echo "run-bench: no benchmark programs in ${build_dir}/bench (build the bench preset first)" >&2
    exit 1
fi
# Whole-process start-up of the diagnostics program (hyperfine).
startup_options=()
[[ " $* " == *" --brief "* ]] && startup_options=(--brief)
"$(dirname "$0")/../bench/startup.sh" "${build_dir}" "${startup_options[@]}"
