#!/bin/bash
# The sheets generator follows its sources: the tougher zombies their base rows, the first-clear prizes the weapon
# sheet, and a kind that no source declares stops it.
set -euo pipefail
root=$(dirname "$0")/../..
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# generate: runs the generator of a copy of the sources, edited by the commands given, into $scratch/out.
generate() {
    rm -rf "$scratch/tree" "$scratch/out"
    mkdir -p "$scratch/tree/tools" "$scratch/tree/content" "$scratch/tree/src/data"
    cp -r "$root/tools/sheets" "$scratch/tree/tools/"
    cp -r "$root/content/curves.ini" "$root/content/sheets" "$root/content/stages" "$scratch/tree/content/"
    cp -r "$root/src/data/tables" "$scratch/tree/src/data/"
    (cd "$scratch/tree" && eval "$1")
    /usr/bin/python3 -B "$scratch/tree/tools/sheets/generate.py" "$scratch/out" > "$scratch/report" 2>&1
}

# zombie ROW: that generated row of Zombie_Attribute.
zombie() {
    grep "^$1," "$scratch/out/sheets/generated/Zombie/Zombie_Attribute.csv"
}

fail() {
    echo "$1"
    cat "$scratch/report"
    exit 1
}

generate 'sed -i "s/^11,WALKER,Walker,111,111,1,30,70,1.1,/11,WALKER,Walker,111,111,1,40,70,1.2,/" content/sheets/Zombie/Zombie_Attribute.csv'
[[ $(zombie 31) == 31,WALKER,Walker,111,111,1,52,119,1.26,*,1.28,4,1,2, ]] || fail "row 31 is not the walker's scaled: $(zombie 31)"
[[ $(zombie 51) == 51,WALKER,Walker,111,111,1,68,196,1.32,*,1.34,3,1,2, ]] || fail "row 51 is not the walker's scaled: $(zombie 51)"
[[ $(zombie 40) == 40,CRAWLER,*,0.79,*,0.89,1,1,2, ]] || fail "row 40 lost the crawler's own clip speed: $(zombie 40)"

# A third gun of rarity B in a group: stage 45's first clear is the first to give its pieces.
generate 'sed -i "/^WT_AR6,/p; s/^WT_AR6,\(.*\),IT_WeaponPiece_AR6,/WT_AR13,\1,IT_WeaponPiece_AR13,/" content/sheets/Weapon/Weapon_Attribute.csv' ||
    fail "a seventh gun of a rarity stopped the generator"
grep -q ",IT_WeaponPiece_AR13,10," "$scratch/out/sheets/generated/Reward/Reward.csv" || fail "no stage gives the new gun's pieces"

if generate 'sed -i "s/^  waves: \[3 walker ahead/  waves: [3 ghoul ahead/" content/stages/encounters.yaml'; then
    fail "an encounter of an unknown kind was generated"
fi
grep -q '"ghoul" is no zombie kind of zombies.yaml' "$scratch/report" || fail "the unknown kind was not named"

# A hand-written row where a tougher tier's would go.
if generate 'sed -i "/^11,WALKER,/{p;s/^11,/31,/}" content/sheets/Zombie/Zombie_Attribute.csv'; then
    fail "a hand-written row was overwritten by a tougher tier's"
fi
grep -q "the row of walker at tier 1, 31, is written by hand" "$scratch/report" || fail "the clash was not named"

# Hunted kinds whose goals' texts would run into the warnings': three more than there are, at least eleven.
hunted=$(( $(grep '^specials:' "$root/content/stages/zombies.yaml" | tr ',' '\n' | wc -l) + 3 ))
if generate 'sed -i "s/^specials: \[\(.*\)\]/specials: [\1, walker, faller_run, faller_thrower]/" content/stages/zombies.yaml'; then
    fail "$hunted hunted kinds were generated"
fi
grep -q "the goals of $hunted hunted kinds would take the keys of the warnings, from 2630: there is room for 10" \
    "$scratch/report" || fail "the clash of keys was not named"
