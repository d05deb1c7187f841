#!/usr/bin/env bash
# Force-file post-processing: the example series in examples/praxon (made
# once by make_series.cpp there) through praxon with the example deck.
# praxon reads the force files from its current directory and writes its
# tables there: $OUT/praxon holds a copy of the series and the results.
# The deck strips hull, keel, bulb, wing and rudder (viscous option 2, with
# induced drag); their strip files are made here in strips/.
set -euo pipefail
mkdir -p "$OUT/praxon/strips"
cd "$OUT/praxon"
cp "$EXAMPLES"/praxon/*.fm "$EXAMPLES"/praxon/vpp.data .

# Strip files: the example networks (full size) at the model's size, as the
# deck's scale ratio of 5 expects; the rudder is the keel at half its size,
# moved aft to x = 8.6.  Arguments: factor, x shift, title ("" keeps it).
model_size() {
  awk -v f="$1" -v dx="$2" -v title="$3" '
    NR == 1 { print (title == "" ? $0 : substr($0, 1, 20) title); next }
    { printf "%16.8E%16.8E%16.8E\n", (dx + f * $1) / 5, f * $2 / 5, f * $3 / 5 }'
}
for part in hull keel bulb wing; do
  model_size 1 0 "" < "$EXAMPLES/$part.net" > "strips/$part.net"
done
model_size 0.5 8.55 "rudder: the keel at half size, aft" < "$EXAMPLES/keel.net" > strips/rudder.net

# Run twice: the plot tables of the first run, renamed ".old", are the
# previous copies the second run compares its tables with (every row
# agrees; the ratio columns stay within the rounding of the copies, 1.00000
# give or take a digit in the last place).
"$BIN/praxon" < "$EXAMPLES/praxon/praxon.deck" > praxon-first.log
for t in ku.plot r.plot k.plot rvpp.plot kvpp.plot; do mv "$t" "$t.old"; done
"$BIN/praxon" < "$EXAMPLES/praxon/praxon.deck" > praxon.log
head -n 3 praxon.log
# One count per kind of progress line, in the order they first appear.
awk '/ for / { sub(/ for .*/, ""); if (!($0 in n)) order[++k] = $0; n[$0]++ }
     END { for (i = 1; i <= k; i++) printf "%5d x%s for ...\n", n[order[i]], order[i] }' praxon.log

grep "stripping, option" praxon.log

# Every case of the series has a record at rest or a reference case with one.
if grep -q "no at-rest hydrostatics" praxon.log; then
  echo "a run of the example series has no values at rest" >&2
  exit 1
fi
if grep -q "does not agree with old test matrix" praxon.log; then
  echo "a plot table does not agree with the previous run's copy" >&2
  exit 1
fi
# The writers' files: result, drag-fit, plot and velocity-prediction tables,
# and the zone files (one per run, one per drag-fit pass with fits).
for t in ku.tab r.tab k.tab rtr.tab ktr.tab ku.plot r.plot k.plot rvpp.plot kvpp.plot; do
  printf '%-10s %4d lines\n' "$t" "$(wc -l < "$t")"
done
printf '%-10s %4d files\n' "*.zon" "$(ls ./*.zon | wc -l)"
echo "written: $OUT/praxon (praxon.log, the tables and the zone files)"
