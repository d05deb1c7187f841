#!/usr/bin/env bash
# Install the Debian packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ gfortran googletest libgtest-dev libbenchmark-dev libblas-dev python3-vtk9
      clang libclang-rt-14-dev)
# Optional: a reader check of ploxamer's output (python3-vtk9) and the fuzz
# targets (clang with its fuzzer and sanitizer runtimes); the rest is
# required.
optional=" python3-vtk9 clang libclang-rt-14-dev "
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null || {
      req=()
      for p in "${missing[@]}"; do [[ "$optional" == *" $p "* ]] || req+=("$p"); done
      [ ${#req[@]} -eq 0 ] || apt-get install -y -qq "${req[@]}" >/dev/null
    }
  else
    echo "missing packages (run as root to install): ${missing[*]}" >&2
  fi
fi
