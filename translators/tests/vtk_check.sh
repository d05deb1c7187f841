#!/bin/sh
# Runs vtk_read_tecplot.py with the first Python that has the vtk module.
# Exit status 77 (the test is reported as skipped) when none has it.
exe=$1
script=$2
for py in python3 /usr/bin/python3; do
  if command -v "$py" >/dev/null 2>&1 &&
     "$py" -c 'from vtkmodules.vtkIOGeometry import vtkTecplotReader' >/dev/null 2>&1; then
    exec "$py" "$script" "$exe"
  fi
done
echo "no python3 with the vtk module: Tecplot read-back check skipped"
exit 77
