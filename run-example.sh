#!/usr/bin/env bash
# Build the suite, then run the example design in examples/ through every
# program that exists.  Outputs go to examples/out/.  Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

export BIN="$PWD/build/bin"
export EXAMPLES="$PWD/examples"
export OUT="$PWD/examples/out"
rm -rf "$OUT"
mkdir -p "$OUT"
# Each program's example step is a script of its own, run in order.
for step in examples/steps/[0-9]*.sh; do
  [ -e "$step" ] || continue
  echo "== ${step#examples/steps/}"
  bash "$step"
done
echo "example outputs are in $OUT"
