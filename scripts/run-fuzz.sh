#!/usr/bin/env bash
# Runs every fuzz target that the fuzz build declares (<build>/fuzz/targets.txt)
# for a bounded time, with the JSON dictionary: each on a scratch copy of its
# committed seed corpus (fuzz/corpus/<target>/) where there is one, and on an
# empty corpus otherwise. Fails on any finding (crash, sanitizer report,
# failed check, timeout, OOM), on a declared target that was not built, and
# on a seed corpus whose target the build does not declare.
# Usage: scripts/run-fuzz.sh <fuzz-build-dir> <seconds-per-target>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <fuzz-build-dir> <seconds-per-target>" >&2
    exit 2
fi
build_dir=$(cd "$1" && pwd)
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)

list="${build_dir}/fuzz/targets.txt"
if [[ ! -f "${list}" ]]; then
    echo "run-fuzz: ${list} is missing (configure the fuzz preset first)" >&2
    exit 1
fi
mapfile -t targets < <(grep -v '^$' "${list}")
if ((${#targets[@]} == 0)); then
    echo "run-fuzz: ${list} names no target" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT

status=0
for seeds in "${root}"/fuzz/corpus/*/; do
    [[ -d "${seeds}" ]] || continue
    target=$(basename "${seeds}")
    if ! printf '%s\n' "${targets[@]}" | grep -qxF -- "${target}"; then
        echo "run-fuzz: fuzz/corpus/${target}/ has no fuzz target of that name" >&2
        status=1
    fi
done

for target in "${targets[@]}"; do
    binary="${build_dir}/fuzz/${target}"
    if [[ ! -x "${binary}" ]]; then
        echo "run-fuzz: ${binary} is missing (build the fuzz preset first)" >&2
        status=1
        continue
    fi
    corpus="${scratch}/${target}"
    artifacts="${scratch}/${target}-findings/"
    mkdir -p "${corpus}" "${artifacts}"
    seeds="${root}/fuzz/corpus/${target}"
    if [[ -d "${seeds}" ]]; then
        cp -r "${seeds}/." "${corpus}/"
        echo "=== fuzz ${target}: ${seconds}s from its seed corpus"
    else
        echo "=== fuzz ${target}: ${seconds}s from an empty corpus (no fuzz/corpus/${target}/)"
    fi
    if ! "${binary}" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -dict="${root}/fuzz/json.dict" -artifact_prefix="${artifacts}" \
        -print_final_stats=1 "${corpus}" 2>"${scratch}/${target}.log"; then
        tail -n 60 "${scratch}/${target}.log" >&2
        for finding in "${artifacts}"*; do
            [[ -e "${finding}" ]] || continue
            echo "run-fuzz: finding ${finding##*/} (base64):" >&2
            base64 "${finding}" >&2
        done
        echo "run-fuzz: ${target} FAILED" >&2
        status=1
    else
        grep -E '^(stat::number_of_executed_units|#[0-9]+ +DONE)' "${scratch}/${target}.log" || true
    fi
done
exit "${status}"
