#!/usr/bin/env bash
# Runs every benchmark program of a bench build (bench/*_bench), then the
# start-up measurement (bench/startup.sh). Fails when a program or the
# start-up run fails, and when any benchmark reports an error: Google
# Benchmark prints such an error and still exits 0, so each program's JSON
# output is read back and every benchmark that errored is named, with its
# message, on a line of its own. Every program runs even after one has failed.
# Usage: scripts/run-bench.sh <bench-build-dir> [--brief] [benchmark options...]
#   --brief: one short run of each, as CI does (checks that they run).
#   Further arguments are passed to every program (e.g. --benchmark_filter=Parse),
#   except --benchmark_out, which this script sets itself.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <bench-build-dir> [--brief] [benchmark options...]" >&2
    exit 2
fi
build_dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
options=()
brief=()
for arg in "$@"; do
    case "${arg}" in
        --brief)
            options+=(--benchmark_min_time=0.01)
            brief=(--brief)
            ;;
        --benchmark_out=* | --benchmark_out_format=*)
            echo "run-bench: ${arg%%=*} is set by this script (bench/measure.sh keeps JSON output)" >&2
            exit 2
            ;;
        *) options+=("${arg}") ;;
    esac
done

out=$(mktemp -d)
trap 'rm -rf "${out}"' EXIT

found=0
status=0
for program in "${build_dir}"/bench/*_bench; do
    [[ -x "${program}" ]] || continue
    found=1
    name=${program##*/}
    echo "=== ${name}"
    if ! "${program}" "${options[@]}" --benchmark_out="${out}/${name}.json" \
        --benchmark_out_format=json; then
        echo "run-bench: ${name} FAILED (exit status)" >&2
        status=1
    fi
    if [[ ! -s "${out}/${name}.json" ]]; then
        # Google Benchmark writes nothing when no benchmark matched the filter.
        if [[ " ${options[*]} " == *" --benchmark_filter="* ]]; then
            echo "run-bench: ${name}: no benchmark matches the filter"
        else
            echo "run-bench: ${name} ran no benchmark" >&2
            status=1
        fi
    elif ! python3 "${root}/bench/errored.py" "${out}/${name}.json" 2>"${out}/${name}.errors"; then
        sed "s/^/run-bench: ${name}: /" "${out}/${name}.errors" >&2
        status=1
    fi
done
if [[ ${found} -eq 0 ]]; then
    echo "run-bench: no benchmark programs in ${build_dir}/bench (build the bench preset first)" >&2
    exit 1
fi
# Whole-process start-up of the diagnostics program (hyperfine).
if ! "${root}/bench/startup.sh" "${build_dir}" "${brief[@]}"; then
    echo "run-bench: startup FAILED" >&2
    status=1
fi
exit "${status}"
