"""Reads kelvoran's PLOT3D and Tecplot mesh files with VTK's readers and
checks that they hold the points of the network mesh file written from the
same meshes: the hand-written model's two surfaces as grids of 5 x 4 and
3 x 6 points (option 4), and its trimmed surface with its three trimming
lines (option 5).

Usage: vtk_read_meshes.py KELVORAN_EXE   (the model is tests/data/patch.igs)
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

from vtkmodules.vtkCommonDataModel import vtkCompositeDataSet
from vtkmodules.vtkIOGeometry import vtkTecplotReader
from vtkmodules.vtkIOParallel import vtkMultiBlockPLOT3DReader

MODEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "patch.igs")

MESHES = ("1\nA\n0 0 0\n5 1 1 1 0 0\n4 1 1 1 0 0\n0 0\n0 0 0 0\n"
          "2\nB\n0 0 0\n3 3 0.5 0.5 0 0\n6 2 0.5 -1 0 0\n0 0\n0 0 1 0\n0\n")
TRIMMED = "1\nT\n0 0 0\n4 1 1 1 0 0\n5 1 1 1 0 0\n0 0\n0 0 0 0\n0\n"


def option(number, meshes, fmt, name, plot3d=""):
    return "%d\n0\n1 1 1\n1\n%s%d\n%s\n%s" % (number, meshes, fmt, name, plot3d)


def networks(path):
    """The (title, ni, nj, points) of every network of a network file."""
    out = []
    with open(path) as f:
        lines = f.read().splitlines()
    k = 0
    while k < len(lines):
        head = lines[k]
        ni, nj = int(head[0:5]), int(head[5:10])
        title = head[20:].rstrip()
        pts = [tuple(float(v) for v in lines[k + 1 + p].split()) for p in range(ni * nj)]
        out.append((title, ni, nj, pts))
        k += 1 + ni * nj
    return out


def same(a, b):
    return all(math.isclose(x, y, rel_tol=2e-7, abs_tol=1e-30) for x, y in zip(a, b))


def check_blocks(what, blocks, nets, failures, names=None):
    if len(blocks) != len(nets):
        failures.append("%s: %d blocks, expected %d" % (what, len(blocks), len(nets)))
        return
    for n, (block, (title, ni, nj, pts)) in enumerate(zip(blocks, nets)):
        if block is None:
            failures.append("%s: block %d not read" % (what, n + 1))
            continue
        if tuple(block.GetDimensions()) != (ni, nj, 1):
            failures.append("%s: block %d dimensions %s" % (what, n + 1, block.GetDimensions()))
            continue
        if names is not None and names[n] != title:
            failures.append("%s: zone %d named %r, expected %r" % (what, n + 1, names[n], title))
        for k, p in enumerate(pts):
            if not same(block.GetPoint(k), p):
                failures.append("%s: block %d point %d: %s, expected %s" % (what, n + 1, k + 1, block.GetPoint(k), p))


def plot3d(path, multi):
    r = vtkMultiBlockPLOT3DReader()
    r.SetXYZFileName(path)
    r.SetBinaryFile(0)
    r.SetMultiGrid(1 if multi else 0)
    r.SetHasByteCount(0)
    r.SetIBlanking(0)
    r.SetTwoDimensionalGeometry(0)
    r.Update()
    out = r.GetOutput()
    return [out.GetBlock(b) for b in range(out.GetNumberOfBlocks())]


def tecplot(path):
    r = vtkTecplotReader()
    r.SetFileName(path)
    r.Update()
    out = r.GetOutput()
    n = out.GetNumberOfBlocks()
    return ([out.GetBlock(b) for b in range(n)],
            [out.GetMetaData(b).Get(vtkCompositeDataSet.NAME()) for b in range(n)])


def main():
    exe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="kelvoran-vtk-") as tmp:
        shutil.copy(MODEL, os.path.join(tmp, "patch.igs"))
        answers = "1\npatch.igs\n" + "".join([
            option(4, MESHES, 3, "m.net"), option(4, MESHES, 1, "m.xyz", "2\n"), option(4, MESHES, 2, "m.dat"),
            option(4, "1\nA\n0 0 0\n5 1 1 1 0 0\n4 1 1 1 0 0\n0 0\n0 0 0 0\n0\n", 1, "one.xyz", "1\n"),
            option(5, TRIMMED, 3, "t.net"), option(5, TRIMMED, 1, "t.xyz", "1\n"), option(5, TRIMMED, 2, "t.dat"),
        ]) + "6\n"
        run = subprocess.run([exe], input=answers, text=True, cwd=tmp, capture_output=True)
        if run.returncode != 0:
            print("kelvoran failed:", run.returncode, run.stderr)
            return 1
        path = lambda name: os.path.join(tmp, name)
        nets = networks(path("m.net"))
        trims = networks(path("t.net"))
        check_blocks("multiple-grid PLOT3D", plot3d(path("m.xyz"), True), nets, failures)
        check_blocks("single-grid PLOT3D", plot3d(path("one.xyz"), False), nets[:1], failures)
        blocks, names = tecplot(path("m.dat"))
        check_blocks("Tecplot", blocks, nets, failures, names)
        # The trimmed surface: its grid and three trimming lines of two rows
        # in Tecplot, the grid alone in PLOT3D.
        if len(trims) != 4:
            failures.append("trimmed surface: %d networks, expected 4" % len(trims))
        check_blocks("PLOT3D of a trimmed surface", plot3d(path("t.xyz"), False), trims[:1], failures)
        blocks, names = tecplot(path("t.dat"))
        check_blocks("Tecplot with trimming lines", blocks, trims, failures, names)

    for line in failures:
        print(line)
    print("vtk read-back:", "failed" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
