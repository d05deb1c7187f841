#!/usr/bin/env bash
# Network intersection: the example keel with the bulb (kesmor) and the bulb
# with the wing (flador).  The keel's and the wing's stations run along
# their first index and each station's line along the second (answers
# +n, +m); the bulb is read as it stands (+m, +n).  The keel's leading and
# trailing edges meet the bulb on its top centre line, which is the bulb's
# first eta edge: that edge may be extended (target flag 3).  Leaves
# kesmor.out, kesmor.net, flador.out and flador.net in the output folder for
# the appendage generator.
set -euo pipefail
cd "$OUT"

# The programs take file names of up to 80 characters: name the inputs from
# the output folder.
keel=$(realpath --relative-to="$OUT" "$EXAMPLES/keel.net")
bulb=$(realpath --relative-to="$OUT" "$EXAMPLES/bulb.net")
wing=$(realpath --relative-to="$OUT" "$EXAMPLES/wing.net")

printf '%s\n+n\n+m\n0 0\n%s\n+m\n+n\n0 0 1 0\n' "$keel" "$bulb" | "$BIN/kesmor" > kesmor.log
cat kesmor.log
printf '%s\n+n\n+m\n0 0\n%s\n+m\n+n\n0 0 0 0\n' "$wing" "$bulb" | "$BIN/flador" > flador.log
grep -e ' ms =' -e ' mt =' -e warning flador.log || true

# Every station must meet the bulb: no row with a hit flag of 0.
for f in kesmor.out flador.out; do
  misses=$(awk 'NR > 1 && $1 == 0' "$f" | wc -l)
  rows=$(($(wc -l < "$f") - 1))
  echo "$f: $rows stations, $misses without a hit"
  [ "$misses" -eq 0 ]
done
echo "written: $OUT/kesmor.out, $OUT/kesmor.net, $OUT/flador.out, $OUT/flador.net"
