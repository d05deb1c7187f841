#!/usr/bin/env bash
# Test matrix and result collection: the example test matrix through
# glavorin into a setmat source, and the example force files through collect
# (the deck names their folder as $QSUB_WORKDIR/runs).
set -euo pipefail
cd "$OUT"

printf '%s\n%s\n' "$EXAMPLES/runs/matrix.txt" "$OUT/setmat.f" | "$BIN/glavorin" > glavorin.log
cat glavorin.log

# collect builds paths of up to 80 characters: name the folder relative to
# the output folder, so that a long checkout path does not matter.
QSUB_WORKDIR=$(realpath --relative-to="$OUT" "$EXAMPLES") "$BIN/collect" < "$EXAMPLES/runs/collect.deck" > collect.log
cat collect.log
echo "written: $OUT/setmat.f, $OUT/lastrec.fm"
