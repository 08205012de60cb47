#!/bin/bash
# The game's folders include one another only down the layers drawn in docs/architecture.md.
set -euo pipefail
root=$(dirname "$(realpath "$0")")/../..
check=$root/tools/layers/check.py
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The checker finds what it must in a small tree of its own: an include up a layer, two folders of one layer that
# include each other, and a folder that the drawing leaves out.
mkdir -p "$scratch/docs" "$scratch/src/high" "$scratch/src/low" "$scratch/src/left" "$scratch/src/right"
cat > "$scratch/docs/architecture.md" <<'DRAWING'
## Layers

```
high         uses the rest
left right   two folders side by side
low          under everything
```
DRAWING
echo '#include "low/a.h"' > "$scratch/src/high/a.cpp"
echo '#include "left/a.h"' > "$scratch/src/right/a.cpp"
echo '#include "high/a.h"' > "$scratch/src/low/a.cpp"
echo '#include "low/a.h"' > "$scratch/src/left/a.cpp"
if python3 "$check" "$scratch" > "$scratch/report"; then
    echo "the checker passed a tree whose includes point the wrong way"; exit 1
fi
grep -q 'src/low/a.cpp:1: low includes high, a higher layer' "$scratch/report"
grep -q 'src/right/a.cpp:1: right includes left, of its own layer' "$scratch/report"
[[ $(grep -c 'includes' "$scratch/report") == 3 ]]  # two faults and the tally; nothing about high or left
mkdir "$scratch/src/stray"
! python3 "$check" "$scratch" > "$scratch/report"
grep -q 'src/stray: a folder that the drawing of the layers leaves out' "$scratch/report"

# And the game itself.
python3 "$check" "$root"
