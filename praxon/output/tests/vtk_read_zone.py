"""Reads a zone file with VTK's Tecplot reader and checks the title, the
zone name and every value against the expected rows.

Usage: vtk_read_zone.py ZONE_FILE TITLE ZONE_NAME NROWS VALUE...

The values are the expected rows one after another.  VTK 9.1's reader drops
an ordered zone whose only dimension is I (as "I=n" alone makes it), so the
zone record is handed to it with the same count given as J; every other
byte of the file is read as written.
"""
import math
import os
import sys
import tempfile

from vtkmodules.vtkCommonDataModel import vtkCompositeDataSet
from vtkmodules.vtkIOGeometry import vtkTecplotReader


def main():
    path, title, zone, nrows = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    want = [float(v) for v in sys.argv[5:]]
    with open(path) as f:
        lines = f.read().split("\n")
    names = lines[1].split("=", 1)[1].split(",")
    lines[2] = lines[2].replace(", I=", ", J=")
    failures = []
    with tempfile.TemporaryDirectory(prefix="praxon-vtk-") as tmp:
        copy = os.path.join(tmp, "zone.zon")
        with open(copy, "w") as f:
            f.write("\n".join(lines))
        reader = vtkTecplotReader()
        reader.SetFileName(copy)
        reader.Update()
        data = reader.GetOutput()
        if reader.GetDataTitle() != title:
            failures.append("title %r" % reader.GetDataTitle())
        if data.GetNumberOfBlocks() != 1 or data.GetBlock(0) is None:
            failures.append("%d zones read" % data.GetNumberOfBlocks())
        else:
            got_zone = data.GetMetaData(0).Get(vtkCompositeDataSet.NAME())
            if got_zone != zone:
                failures.append("zone named %r" % got_zone)
            points = data.GetBlock(0).GetPointData()
            if len(want) != nrows * len(names):
                failures.append("%d expected values for %d rows of %d" % (len(want), nrows, len(names)))
            for c, name in enumerate(names):
                array = points.GetArray(name.upper())
                if array is None or array.GetNumberOfTuples() != nrows:
                    failures.append("variable %s not read" % name)
                    continue
                for r in range(nrows):
                    got, w = array.GetValue(r), want[r * len(names) + c]
                    if not math.isclose(got, w, rel_tol=1e-6, abs_tol=1e-6):
                        failures.append("row %d %s: %r, expected %r" % (r + 1, name, got, w))
    for line in failures:
        print(line)
    print("vtk read-back:", "failed" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
