#!/bin/bash
# No header of the game is seen by more than a quarter of the objects, so that touching one rebuilds at most that.
#   fan_out.sh BUILD_DIR
set -euo pipefail
root=$(dirname "$(realpath "$0")")/../..
build=${1:?the build folder}
tool=$root/tools/layers/fan_out.py
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The tool counts what it must in a small build of its own: five objects, two of which see the same header.
mkdir -p "$scratch/src/low" "$scratch/build"
echo 'int Shared();' > "$scratch/src/low/shared.h"
echo 'int Lone();' > "$scratch/src/low/lone.h"
for name in a b; do printf '#include "low/shared.h"\nint %s() { return Shared(); }\n' $name > "$scratch/src/$name.c"; done
printf '#include "low/lone.h"\nint c() { return Lone(); }\n' > "$scratch/src/c.c"
for name in d e; do echo "int $name() { return 0; }" > "$scratch/src/$name.c"; done
{
    printf 'rule cc\n  command = cc -I../src -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n'
    for name in a b c d e; do echo "build $name.o: cc ../src/$name.c"; done
} > "$scratch/build/build.ninja"
ninja -C "$scratch/build" > /dev/null
if python3 "$tool" "$scratch/build" --limit 0.25 > "$scratch/report" 2>&1; then
    echo "the tool let a header seen by two objects of five through a limit of a quarter"; exit 1
fi
grep -q '^5 objects' "$scratch/report"
grep -Eq '^ +2 +40.0%  src/low/shared.h' "$scratch/report"
grep -Eq '^ +1 +20.0%  src/low/lone.h' "$scratch/report"
python3 "$tool" "$scratch/build" --limit 0.4 > /dev/null

# And the game itself, as it was last built.
python3 "$tool" "$build" --top 5 --limit 0.25
