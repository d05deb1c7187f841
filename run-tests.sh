#!/usr/bin/env bash
# Build everything and run every test twice: on a normal build and on an
# AddressSanitizer + UndefinedBehaviorSanitizer build; then run every fuzz
# target briefly (clang build).  Installs missing Debian packages when run
# as root.  Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -j "$jobs" --output-on-failure

# The fuzz targets of fuzz/, built with clang: each runs its seeds and a
# fixed number of further inputs (scripts/fuzz.sh runs them for longer).
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSUITE_FUZZ=ON >/dev/null
  cmake --build build-fuzz --target fuzz_targets -j "$jobs"
  ctest --test-dir build-fuzz -L fuzz -j "$jobs" --output-on-failure
  echo "all tests passed (normal, sanitizer and fuzz builds)"
else
  echo "note: clang++ not found, the fuzz targets were not built (scripts/install-deps.sh installs it as root)"
  echo "all tests passed (normal and sanitizer builds)"
fi
