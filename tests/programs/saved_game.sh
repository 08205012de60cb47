#!/bin/bash
# The stored game deciphers with the openssl command and the configured key, and so does the inventory inside it.
set -euo pipefail
build=$1
settings=$(dirname "$0")/../../content/settings.yaml
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

setting() { awk -v name="$1:" '$1 == name {print $2}' "$settings"; }
member() { python3 -c 'import json, sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
decipher() { openssl enc -d -aes-256-cbc -a -A -K "$(setting key)" -iv "$(setting vec)"; }

echo 'hold IT_Gold 4321' > "$scratch/gold.play"
"$build/kdtool" play --profile "$scratch/profile" "$scratch/gold.play"

gold=$(member GameData < "$scratch/profile/preferences.json" | decipher | member _Inventory | decipher | member IT_Gold)
[ "$gold" = 4321 ] || { echo "the inventory holds $gold gold"; exit 1; }
