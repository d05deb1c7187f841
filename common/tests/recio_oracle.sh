#!/usr/bin/env bash
# Compiles the gfortran reference writer, runs it, writes the same records
# through the C++ formatter and compares the two files byte for byte.
set -euo pipefail
gfortran=$1 dump=$2 dir=$3
src=$(cd "$(dirname "$0")" && pwd)/recio_oracle.f90
mkdir -p "$dir" && cd "$dir"
"$gfortran" -O0 -o oracle "$src"
./oracle
"$dump" bits.txt out.txt
if ! cmp -s ref.txt out.txt; then
  diff ref.txt out.txt | head -40
  echo "records differ from gfortran's" >&2
  exit 1
fi
echo "$(wc -l < ref.txt) records identical to gfortran's"
