#!/bin/bash
# All that two real games and a real server say to each other in a friend match passes through a tap on loopback, which
# also sends every datagram again, sends it changed, and plays the first game's connection again from elsewhere. The
# match goes on undisturbed, and no seat secret, user id or name is found in what was captured, over UDP or TCP. Then a
# third game plays the bot and posts its score and fetches the ranking through the tap: the leaderboard's plain HTTP
# carries the signed post, but not the game's signing key nor its seat secret. A server that comes back with another
# key is refused, with a message.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
server=
tap=
trap 'for pid in $server $tap; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

start_server() {  # KEY_FILE PORT
    exec 3< <(exec "$build/kaldorant-server" --port "$2" --database "$scratch/scores.db" --key "$1")
    server=$!
    local line
    for _ in 1 2 3; do
        read -r -t 30 line <&3
        case $line in
            "leaderboard at "*) port=${line##*:} ;;
            "room key "*) key=${line#room key } ;;
        esac
    done
}

stop_server() {
    kill "$server"
    wait "$server" || true
    server=
}

fail() {
    echo "$*"
    exit 1
}

start_server "$scratch/first.key" 0
first_key=$key
"$build/kdtool" play "$here/trust_server.play" --server "127.0.0.1:$port" --profile "$scratch/profile"
grep -qF "\"ServerKey:127.0.0.1:$port\": \"$first_key\"" "$scratch/profile/preferences.json" ||
    fail "the profile does not keep the server's key"

exec 4< <(exec python3 "$here/tap.py" --server-port "$port" --udp-record "$scratch/udp" --tcp-record "$scratch/tcp" \
    --meddle --seconds 600)
tap=$!
read -r -t 30 _ tapped <&4
"$build/kdtool" duel --script "$here/room_capture.play" --server "127.0.0.1:$tapped" --pictures "$scratch" |
    tee "$scratch/duel.out"
read -r -t 5 replay datagrams <&4 || true
[ "${replay:-}" = replayed ] && [ "$datagrams" -gt 0 ] || fail "the tap did not play the first connection again in time"

secrets=$(grep -E '^(preference RoomSecret|saved UserId|saved PlayerData.Name): ' "$scratch/duel.out" | sed 's/^[^:]*: //')
[ "$(echo "$secrets" | grep -c .)" = 6 ] || fail "the games did not tell all their secrets: $secrets"
[ "$(stat -c %s "$scratch/udp")" -gt 20000 ] || fail "too little passed through the tap to have been a match"
while read -r secret; do
    if grep -qaF -- "$secret" "$scratch/udp" "$scratch/tcp"; then fail "'$secret' crossed the network readably"; fi
done <<< "$secrets"

# A seed of its own gives it a user id of its own: the board keeps each id for the first key that the rooms saw with it.
"$build/kdtool" play "$here/../play/online_bot_match.play" --server "127.0.0.1:$tapped" --profile "$scratch/poster" --seed 4 \
    > "$scratch/poster.out" || { cat "$scratch/poster.out"; fail "the game that posts failed"; }
kept() { sed -n "s/^ *\"$1\": \"\([^\"]*\)\".*/\1/p" "$scratch/poster/preferences.json"; }
signing_key=$(kept LeaderboardKey)
[ ${#signing_key} = 64 ] || fail "the game that posted keeps no signing key"
grep -qaF "score-with-extra" "$scratch/tcp" && grep -qaF "Post-Signature: " "$scratch/tcp" ||
    fail "no signed post to the leaderboard passed through the tap"
for secret in "$signing_key" $(kept RoomSecret); do
    if grep -qaF -- "$secret" "$scratch/tcp" "$scratch/udp"; then fail "the poster's '$secret' crossed the network"; fi
done

stop_server
start_server "$scratch/second.key" "$port"
[ "$key" != "$first_key" ] || fail "the second key is the first"
"$build/kdtool" play "$here/changed_server_key.play" --server "127.0.0.1:$port" --profile "$scratch/profile" \
    --pictures "$scratch"
grep -qF "\"ServerKey:127.0.0.1:$port\": \"$first_key\"" "$scratch/profile/preferences.json" ||
    fail "the refused key has replaced the known one"
echo "room traffic: ok"
