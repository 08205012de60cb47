#!/bin/bash
# The bench's floor draws about as many triangles as it is asked to, and times each frame that it is asked for.
set -euo pipefail
floor="$1/kdfloor"
answer=$(printf '3\n' | "$floor" --triangles 20000 --width 320 --height 180)
[ "$(wc -l <<<"$answer")" -eq 4 ] || { echo "expected a line of triangles and three of times:"; echo "$answer"; exit 1; }
read -r word drawn <<<"$(head -1 <<<"$answer")"
[ "$word" = triangles ] && [ "$drawn" -ge 19000 ] && [ "$drawn" -le 20000 ] || { echo "drew $drawn triangles of 20000"; exit 1; }
tail -3 <<<"$answer" | awk 'NF != 2 || $1 <= 0 || $2 <= 0 { print "not the times of a frame: " $0; bad = 1 } END { exit bad }'
if "$floor" --triangles 0 2>/dev/null </dev/null; then echo "drew nothing without complaint"; exit 1; fi
