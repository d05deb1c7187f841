#!/usr/bin/env bash
# Translate every network file of the example design (the ones in examples/
# and the ones earlier steps wrote to the output folder) into a Tecplot file
# (NAME_tecplot.dat) and a Gridgen file (NAME_gridgen.grd) in the output
# folder.
set -euo pipefail
shopt -s nullglob
cd "$OUT"

nets=("$EXAMPLES"/*.net "$OUT"/*.net)
if [ ${#nets[@]} -eq 0 ]; then
  echo "no network files to translate"
  exit 0
fi

for net in "${nets[@]}"; do
  # The programs take file names of up to 80 characters: name the input
  # from the output folder.
  input=$(realpath --relative-to="$OUT" "$net")
  if [ ${#input} -gt 80 ]; then
    echo "skipped $net: path longer than 80 characters"
    continue
  fi
  name=$(basename "$net" .net)

  printf '%s\n%s\n%s\n' "$input" "${name}_tecplot.dat" "$name" | "$BIN/ploxamer" > /dev/null
  echo "$input -> ${name}_tecplot.dat"

  # voskarent reports its counts, or the limit that stopped it.
  report=$(printf '%s\n%s\n' "$input" "${name}_gridgen.grd" | "$BIN/voskarent")
  echo "$input -> ${name}_gridgen.grd"
  grep -v -e '^ enter name' -e '^ ? ' <<<"$report" | sed 's/^/  /'
done
