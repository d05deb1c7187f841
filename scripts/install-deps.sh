#!/usr/bin/env bash
# Install the Debian packages the build and the tests need, when missing.
set -euo pipefail
# Required for the build and the tests.
required=(cmake ninja-build g++ gfortran googletest libgtest-dev libbenchmark-dev libblas-dev)
# Optional: outside readers and writers of our files for the peer tests,
# which are skipped without them (VTK for the Tecplot files, Open CASCADE
# for the IGES files), and clang with its fuzzer and sanitizer runtimes for
# the fuzz targets, which are not built without it.
optional=(python3-vtk9 libocct-data-exchange-dev libocct-modeling-algorithms-dev clang libclang-rt-14-dev)
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t req < <(missing_of "${required[@]}")
mapfile -t opt < <(missing_of "${optional[@]}")
if [ ${#req[@]} -gt 0 ] || [ ${#opt[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    [ ${#req[@]} -eq 0 ] || apt-get install -y -qq "${req[@]}" >/dev/null
    [ ${#opt[@]} -eq 0 ] || apt-get install -y -qq "${opt[@]}" >/dev/null ||
      echo "optional packages not installed (their peer tests or the fuzz targets are skipped): ${opt[*]}" >&2
  else
    echo "missing packages (run as root to install): ${req[*]} ${opt[*]}" >&2
  fi
fi
