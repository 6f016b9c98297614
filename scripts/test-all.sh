#!/usr/bin/env bash
# Builds and runs every suite: native release, native ASan+UBSan, aarch64
# under qemu-user, the bounded fuzz runs, and one brief run of each benchmark.
# The project's own warnings are errors in every build here. Every suite runs
# on every call: a missing one fails the run rather than being skipped.
# Usage: scripts/test-all.sh            (FUZZ_SECONDS=60 by default)
set -euo pipefail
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

echo "=== program: the deliverables alone, as the README builds them"
configure program
cmake --build --preset program -j "${jobs}"

for preset in release asan aarch64; do
    echo "=== ${preset}: configure, build, test"
    configure "${preset}"
    cmake --build --preset "${preset}" -j "${jobs}"
    ctest --preset "${preset}" -j "${jobs}"
done

echo "=== fuzz: ${fuzz_seconds}s per target"
configure fuzz
cmake --build --preset fuzz -j "${jobs}"
scripts/run-fuzz.sh build/fuzz "${fuzz_seconds}"

echo "=== bench: build and one brief run of each"
configure bench
cmake --build --preset bench -j "${jobs}"
scripts/run-bench.sh build/bench --brief

echo "=== all suites passed"
