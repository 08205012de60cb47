#!/bin/bash
# Hostile clients against the real server, while honest matches play on it: each attack must be refused, and each
# match must end as it should. An attack is a `kdtool attack` or a duel script of tests/hostile/; add one to a list.
set -euo pipefail
build=$1
here=$(dirname "$(realpath "$0")")/../hostile
attacks=("filler --rooms 20" "guesser" "amplifier --from 127.0.0.5" "neighbours --from 127.0.0.9")
duels=(liar honest)

scratch=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}" ${server:-}; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

exec 3< <(exec "$build/kaldorant-server" --port 0 --database "$scratch/scores.db" --key "$scratch/rooms.key")
server=$!
read -r _ _ _ _ port < <(grep -m1 '^rooms on UDP port' <&3)
cat <&3 >"$scratch/server.log" &

seed=1
for duel in "${duels[@]}"; do
    "$build/kdtool" duel --seed $((seed++)) --server "127.0.0.1:$port" --script "$here/$duel.play" \
        >"$scratch/$duel.log" 2>&1 &
    pids+=($!)
    names+=("duel $duel")
done
for attack in "${attacks[@]}"; do
    # shellcheck disable=SC2086 # an attack's words are its options
    "$build/kdtool" attack $attack --server "127.0.0.1:$port" --pid "$server" >"$scratch/${attack%% *}.log" 2>&1 &
    pids+=($!)
    names+=("attack ${attack%% *}")
done

failed=0
for index in "${!pids[@]}"; do
    if wait "${pids[$index]}"; then
        echo "${names[$index]}: refused, or played as it should"
    else
        echo "${names[$index]}: FAILED"
        failed=1
    fi
done
cat "$scratch"/*.log
if ! kill -0 "$server" 2>/dev/null; then
    echo "the server did not survive"
    failed=1
fi
exit $failed
