#!/usr/bin/env bash
# kelvoran: the example hull as Open CASCADE wrote it once to IGES
# (examples/kelvoran/hull.igs, made by make_hull_iges.cpp there): a rational
# B-spline surface and the trimmed surface on it.  kelvoran reads it, lists
# its directory (hull-iges.dir), meshes the surface into a network of 17
# stations, closer together towards bow and stern, by 9 girth points, with
# one refit pass each way and the keel line on the centre plane
# (hull-iges.net), and meshes the trimmed surface into a PLOT3D grid
# (hull-iges.xyz).  vantorix then re-spaces the girth lines of the network
# and writes it as hull-iges-edited.net; the translators step turns both
# networks into Tecplot and Gridgen files.
set -euo pipefail
cd "$OUT"
cp "$EXAMPLES/kelvoran/hull.igs" hull.igs

"$BIN/kelvoran" > kelvoran.log <<SESSION
1
hull.igs
2
hull-iges.dir
4
0
1 1 1
1
1
hull from IGES
0 0 0
17 3 0.5 0.5 0 0
9 1 1 1 0 0
1 1
0 0 1 0
0
3
hull-iges.net
5
0
1 1 1
0
9 9
1
hull-iges.xyz
1
6
SESSION
grep -e ' ient=' kelvoran.log
head -1 hull-iges.net

"$BIN/vantorix" > vantorix-iges.log <<SESSION
input
hull-iges.net
respline
j
13
-2
0.5
settitle
hull from IGES, 17 stations x 13 girth points
output
hull-iges-edited.net
quit
Y
SESSION
head -1 hull-iges-edited.net
echo "kelvoran: wrote hull-iges.dir, hull-iges.net, hull-iges.xyz (console in kelvoran.log);" \
     "vantorix: hull-iges-edited.net (console in vantorix-iges.log)"
