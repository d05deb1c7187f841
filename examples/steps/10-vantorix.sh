#!/usr/bin/env bash
# vantorix: a scripted editing session on the example hull.  It reads the
# hull network (aircraft axes: x length, y vertical, z half breadth), writes
# a copy in yacht axes, converts back, resplines the stations (clustered at
# bow and stern) and the girth lines (closer towards the waterline), and
# writes the edited hull as hull-edited.net for the later steps.
set -euo pipefail
cd "$OUT"
cp "$EXAMPLES/hull.net" hull.net
"$BIN/vantorix" < "$EXAMPLES/vantorix-session.txt" > vantorix.log
head -1 hull-edited.net
echo "vantorix: wrote hull-yacht.net, hull-edited.net (console in vantorix.log)"
