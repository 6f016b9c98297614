#!/usr/bin/env bash
# Builds and runs every suite: the program as the README builds it, native
# release, native ASan+UBSan (assertions on), aarch64 under qemu-user, the
# bounded fuzz runs (assertions on), and one brief run of each benchmark. The
# project's own warnings are errors in every build here.
#
# Every suite runs on every call, also after another has failed: a suite fails
# when it cannot be configured or built, or when its tests, fuzz runs or
# benchmarks fail. The end prints one line per suite, passed or FAILED with
# its time, and the exit status is 0 only when every suite passed.
# Usage: scripts/test-all.sh            (FUZZ_SECONDS=60 by default)
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

# Configures a preset with warnings as errors. The output is kept out of the
# log unless configuring fails, and then it is shown in full.
configure() {
    local log
    log=$(mktemp)
    if ! cmake --preset "$1" -DDUNMARK_WERROR=ON >"${log}" 2>&1; then
        cat "${log}" >&2
        rm -f "${log}"
        echo "test-all: configuring preset $1 failed" >&2
        return 1
    fi
    rm -f "${log}"
}

build() { cmake --build --preset "$1" -j "${jobs}"; }

# The suites. Each is one chain of steps that stops at the first failed step.
suite_program() { configure program && build program; }
suite_tests() { configure "$1" && build "$1" && ctest --preset "$1" -j "${jobs}"; }
suite_fuzz() {
    configure fuzz && build fuzz && scripts/run-fuzz.sh build/fuzz "${fuzz_seconds}"
}
suite_bench() { configure bench && build bench && scripts/run-bench.sh build/bench --brief; }

summary=()
failed=0
# run <name> <what> <command>...: runs one suite and records its result.
run() {
    local name=$1 what=$2 start=${SECONDS}
    shift 2
    echo "=== ${name}: ${what}"
    if "$@"; then
        summary+=("$(printf '%-8s passed (%d s)' "${name}" $((SECONDS - start)))")
    else
        summary+=("$(printf '%-8s FAILED (%d s)' "${name}" $((SECONDS - start)))")
        failed=1
    fi
}

run program "the deliverables alone, as the README builds them" suite_program
for preset in release asan aarch64; do
    run "${preset}" "configure, build, test" suite_tests "${preset}"
done
run fuzz "${fuzz_seconds}s per target" suite_fuzz
run bench "build and one brief run of each" suite_bench

echo "=== summary"
printf '%s\n' "${summary[@]}"
if ((failed)); then
    echo "=== some suites FAILED"
    exit 1
fi
echo "=== all suites passed"
