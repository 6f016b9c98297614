#!/usr/bin/env bash
# Builds and runs every suite: native release, native ASan+UBSan, aarch64
# under qemu-user, the bounded fuzz runs, and one brief run of each benchmark.
# The project's own warnings are errors in every build here.
# Usage: scripts/test-all.sh            (FUZZ_SECONDS=60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

echo "=== program: the deliverables alone, as the README builds them"
cmake --preset program -DDUNMARK_WERROR=ON >/dev/null
cmake --build --preset program -j "${jobs}"

for preset in release asan aarch64; do
    echo "=== ${preset}: configure, build, test"
    cmake --preset "${preset}" -DDUNMARK_WERROR=ON >/dev/null
    cmake --build --preset "${preset}" -j "${jobs}"
    ctest --preset "${preset}" -j "${jobs}"
done

if [[ -f fuzz/CMakeLists.txt ]]; then
    echo "=== fuzz: ${fuzz_seconds}s per target"
    cmake --preset fuzz -DDUNMARK_WERROR=ON >/dev/null
    cmake --build --preset fuzz -j "${jobs}"
    scripts/run-fuzz.sh build/fuzz "${fuzz_seconds}"
fi

if [[ -f bench/CMakeLists.txt ]]; then
    echo "=== bench: build and one brief run of each"
    cmake --preset bench -DDUNMARK_WERROR=ON >/dev/null
    cmake --build --preset bench -j "${jobs}"
    scripts/run-bench.sh build/bench --brief
fi

echo "=== all suites passed"
