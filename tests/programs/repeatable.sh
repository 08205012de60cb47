#!/bin/bash
# One script and seed give one run, whether or not pictures are taken on the way; another seed gives another.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# final_state SEED [COMMAND]
final_state() {
    printf 'outfit 6\nstage 6\nfight 10\n%s\nfight 10\nprint state\n' "${2:-}" > "$scratch/run.play"
    "$build/kdtool" play --seed "$1" --pictures "$scratch" "$scratch/run.play"
}

first=$(final_state 7)
[ "$first" = "$(final_state 7)" ] || { echo "two runs with one seed differ"; exit 1; }
[ "$first" = "$(final_state 7 'shot halfway')" ] || { echo "taking a picture changes the run"; exit 1; }
[ "$first" != "$(final_state 8)" ] || { echo "the seed changes nothing"; exit 1; }
