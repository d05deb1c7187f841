#!/bin/sh
# Runs one fuzz target as a test: TARGET WORK SEEDS [FLAG...].  The seeds
# are read, never written; the inputs the run finds go to WORK, emptied
# first, so that every test run tries the same inputs.
set -e
target=$1 work=$2 seeds=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
exec "$target" "$@" "$work" "$seeds"
