"""Reads ploxamer's Tecplot output with VTK's Tecplot reader and checks the
title, the zones (names and sizes) and every point value.

Usage: vtk_read_tecplot.py PLOXAMER_EXE
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

from vtkmodules.vtkCommonDataModel import vtkCompositeDataSet
from vtkmodules.vtkIOGeometry import vtkTecplotReader


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


# Two networks: a 3 x 2 with a "NET " title and klue, a 2 x 3 whose points
# are spread over the records.
NETWORKS = [
    ("keel", "    3    2    7     NET keel", 3, 2,
     [(0.0, 0.0, 0.0), (1.5, -0.375, 0.0), (3.0, 0.0, 2.5e5),
      (0.0, 1.0, 0.0), (1.25e-3, 1.0, -4.0), (3.0, 1.0, 1.0)]),
    ("bulb fwd", "    2    3          bulb fwd", 2, 3,
     [(10.0, 0.5, 0.25), (11.0, 0.5, 0.25), (10.0, -0.75, 123.456),
      (11.0, -0.75, 0.1), (10.0, -1.0, 7.0), (11.0, -1.0, -7.0)]),
]
TITLE = "read back by vtk"


def network_file():
    lines = []
    for _, header, _, _, points in NETWORKS:
        lines.append(header)
        flat = [repr(c) for p in points for c in p]
        # four values a record: points straddle records
        lines += [" ".join(flat[k:k + 4]) for k in range(0, len(flat), 4)]
    return "\n".join(lines) + "\n"


def main():
    exe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="ploxamer-vtk-") as tmp:
        with open(os.path.join(tmp, "in.net"), "w") as f:
            f.write(network_file())
        run = subprocess.run([exe], input="in.net\nout.dat\n" + TITLE + "\n", text=True,
                             cwd=tmp, capture_output=True)
        if run.returncode != 0:
            print("ploxamer failed:", run.returncode, run.stderr)
            return 1
        reader = vtkTecplotReader()
        reader.SetFileName(os.path.join(tmp, "out.dat"))
        reader.Update()
        data = reader.GetOutput()

    if reader.GetDataTitle() != TITLE:
        failures.append("title %r" % reader.GetDataTitle())
    if data.GetNumberOfBlocks() != len(NETWORKS):
        failures.append("%d zones, expected %d" % (data.GetNumberOfBlocks(), len(NETWORKS)))
    for n, (name, _, imax, jmax, points) in enumerate(NETWORKS[:data.GetNumberOfBlocks()]):
        block = data.GetBlock(n)
        got_name = data.GetMetaData(n).Get(vtkCompositeDataSet.NAME())
        if got_name != name:
            failures.append("zone %d named %r, expected %r" % (n + 1, got_name, name))
        if block is None:
            failures.append("zone %d not read" % (n + 1))
            continue
        if tuple(block.GetDimensions()) != (imax, jmax, 1):
            failures.append("zone %d dimensions %s" % (n + 1, block.GetDimensions()))
            continue
        for k, p in enumerate(points):
            got = block.GetPoint(k)
            want = tuple(f32(c) for c in p)
            if any(not math.isclose(g, w, rel_tol=1e-7, abs_tol=1e-30) for g, w in zip(got, want)):
                failures.append("zone %d point %d: %s, expected %s" % (n + 1, k + 1, got, want))

    for line in failures:
        print(line)
    print("vtk read-back:", "failed" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
