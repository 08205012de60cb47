#!/bin/bash
# A script saves its pictures only where it is told to: run from any folder, it leaves nothing there.
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/here" "$scratch/pictures"
printf 'outfit 2\nstage 2\nstand_by 6\nuntil battle_state == GAME_PLAY\nshot battle\n' > "$scratch/run.play"

cd "$scratch/here"
"$build/kdtool" play "$scratch/run.play"
[ -z "$(ls -A)" ] || { echo "a run without --pictures left files behind:"; ls -A; exit 1; }
"$build/kdtool" play --pictures "$scratch/pictures" "$scratch/run.play"
[ -s "$scratch/pictures/battle.png" ] || { echo "--pictures did not receive the picture"; exit 1; }
[ -z "$(ls -A)" ] || { echo "a run with --pictures left files in the folder it ran from:"; ls -A; exit 1; }
