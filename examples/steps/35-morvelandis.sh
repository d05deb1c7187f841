#!/usr/bin/env bash
# Appendage network generator: the example keel, bulb and wing with the
# intersection files kesmor.out and flador.out that the intersection step
# left in the output folder.  Writes the trimmed keel (keel-trim.net), the
# trimmed wing (wing-trim.net) and the new bulb (bulb-new.net); the
# translators step turns them into Tecplot and Gridgen files.
#
# Settings: a 30 x 9 output bulb; the keel root (bulb u from 7.2 to 10.6 of
# 17) on columns 12 to 19 of the top centre line, the wing root (u from 10.9
# to 13.1) on columns 19 to 24 of the maximum-half-breadth line; 40 sweeps in
# each smoothing stage, the angle and spacing control on the top centre line
# and the maximum-half-breadth line of each half.
set -euo pipefail
cd "$OUT"
for f in kesmor.out flador.out; do
  [ -e "$f" ] || { echo "$f is missing: run the intersection step first" >&2; exit 1; }
done

# The program takes file names of up to 80 characters: name the inputs from
# the output folder.
keel=$(realpath --relative-to="$OUT" "$EXAMPLES/keel.net")
bulb=$(realpath --relative-to="$OUT" "$EXAMPLES/bulb.net")
wing=$(realpath --relative-to="$OUT" "$EXAMPLES/wing.net")

"$BIN/morvelandis" > morvelandis.log <<DECK
keel network
$keel
bulb network
$bulb
wing network
$wing
trimmed keel
keel-trim.net
new bulb
bulb-new.net
trimmed wing
wing-trim.net
imo jmo
30 9
nsweep1 relax1
40 1.0
nsweep2 relax2 fcorr fcap
40 1.0 0.5 0.1
ictl(1..12)
1 1 0 0 0 0 0 0 0 0 0 0
dint(1..4) dedge(1..8)
0.3 0.3 0.3 0.3 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2
nexp(1..8)
0 0 0 0 0 0 0 0
ikle ikte
12 19
iwle iwte
19 24
DECK

# The sizes, and the last residual line of each stage of each half.
grep -e ' imi,jmi,jmih=' -e ' imo,jmo,jmoh=' morvelandis.log
awk '/iter,resrms,resmax=/ { if ($0 == prev) print; prev = $0 }' morvelandis.log
for f in keel-trim.net wing-trim.net bulb-new.net; do
  head -1 "$f" | awk -v f="$f" '{ printf "%s: %d x %d points\n", f, $1, $2 }'
done
echo "written: $OUT/keel-trim.net, $OUT/wing-trim.net, $OUT/bulb-new.net (log: morvelandis.log)"
