#!/usr/bin/env bash
# vantorix: a transom on the edited hull of step 10 (hull-edited.net, or the
# example hull when that step has not run).  The hull's lines i = constant
# are its stations, so the network is transposed to make them run lengthwise;
# every lengthwise line is cut at x = 9 (tranatx), re-spaced evenly over 15
# points, and given an overhung transom raked from the keel's end tangent
# (transom); the network is transposed back and written as hull-transom.net.
set -euo pipefail
cd "$OUT"
if [ -f hull-edited.net ]; then
  hull=hull-edited.net
else
  cp "$EXAMPLES/hull.net" hull.net
  hull=hull.net
fi

"$BIN/vantorix" > vantorix-cuts.log <<SESSION
input
$hull
transpose
tranatx
9.
respline
j
15
1
transom
transpose
settitle
example hull, cut at x = 9 with an overhung transom
output
hull-transom.net
quit
Y
SESSION

head -1 hull-transom.net
grep -c ' stran=' vantorix-cuts.log | sed 's/^/vantorix: lines cut at the transom: /'
echo "vantorix: wrote hull-transom.net from $hull (console in vantorix-cuts.log)"
