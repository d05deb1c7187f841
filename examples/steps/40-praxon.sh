#!/usr/bin/env bash
# Force-file post-processing: the example series in examples/praxon (made
# once by make_series.cpp there) through praxon with the example deck.
# praxon reads the force files from its current directory and writes its
# tables there: $OUT/praxon holds a copy of the series and the results.
set -euo pipefail
mkdir -p "$OUT/praxon"
cd "$OUT/praxon"
cp "$EXAMPLES"/praxon/*.fm .

"$BIN/praxon" < "$EXAMPLES/praxon/praxon.deck" > praxon.log
head -n 3 praxon.log
# One count per kind of progress line, in the order they first appear.
awk '/ for / { sub(/ for .*/, ""); if (!($0 in n)) order[++k] = $0; n[$0]++ }
     END { for (i = 1; i <= k; i++) printf "%5d x%s for ...\n", n[order[i]], order[i] }' praxon.log

# Every case of the series has a record at rest or a reference case with one.
if grep -q "no at-rest hydrostatics" praxon.log; then
  echo "a run of the example series has no values at rest" >&2
  exit 1
fi
echo "written: $OUT/praxon (praxon.log and the tables)"
