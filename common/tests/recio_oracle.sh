#!/usr/bin/env bash
# Compiles the gfortran reference program, runs it, writes the same records
# through the C++ formatter and reads the same free-format input through the
# C++ reader, and compares the results with gfortran's byte for byte.
set -euo pipefail
gfortran=$1 dump=$2 dir=$3
src=$(cd "$(dirname "$0")" && pwd)/recio_oracle.f90
mkdir -p "$dir" && cd "$dir"
"$gfortran" -O0 -o oracle "$src"
./oracle
"$dump" bits.txt out.txt list_in.txt list_out.txt
status=0
if ! cmp -s ref.txt out.txt; then
  diff ref.txt out.txt | head -40 || true
  echo "records differ from gfortran's" >&2
  status=1
fi
if ! cmp -s list_ref.txt list_out.txt; then
  diff list_ref.txt list_out.txt | head -40 || true
  echo "free-format reads differ from gfortran's" >&2
  status=1
fi
[ $status -eq 0 ] || exit 1
echo "$(wc -l < ref.txt) records written and $(wc -l < list_ref.txt) free-format reads identical to gfortran's"
