#!/bin/bash
# A player's place on the board is his before anyone can learn his id: two real games play a friend match through the
# real server, the first one's posts finding no board. The opponent, who has read his id in the room, then posts for
# it first, signed with his own key: refused. The owner's own first post is taken.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
app_key=$(awk '$1 == "AppKey:" {print $2}' "$here/../../content/settings.yaml")
scratch=$(mktemp -d)
server=
trap 'kill $server 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

fail() {
    echo "$*"
    exit 1
}

exec 3< <(exec "$build/kaldorant-server" --port 0 --database "$scratch/scores.db" --key "$scratch/rooms.key")
server=$!
read -r -t 30 _ _ address < <(grep -m1 '^leaderboard at' <&3)
port=${address##*:}

"$build/kdtool" duel --script "$here/owned_id.play" --server "127.0.0.1:$port" --pictures "$scratch" \
    > "$scratch/duel.out" || { cat "$scratch/duel.out"; fail "the match failed"; }
told() { grep -o "^word $1-[^:]*" "$scratch/duel.out" | head -1 | cut -d- -f3-; }
owner_id=$(told owner-id)
owner_key=$(told owner-key)
opponent_key=$(told opponent-key)
[ ${#owner_key} = 64 ] && [ ${#opponent_key} = 64 ] && [ -n "$owner_id" ] || fail "the games did not tell their ids and keys"
[ "$owner_key" != "$opponent_key" ] || fail "the two games have one key"

# The id on the board: the GUID text of the room's user id.
board_id=$(python3 -c 'import base64, sys, uuid; print(uuid.UUID(bytes_le=base64.b64decode(sys.argv[1])))' "$owner_id")
path=/leaderboard/v2.0/appkeys/$app_key/factors/1
curl --silent --noproxy '*' --max-time 5 --fail "$address$path/users?userId=$board_id" | grep -q '"rank":0,' ||
    fail "the owner is on the board already, so the opponent would not be first"

# post KEY SCORE: prints the status of a post for the owner's id, signed with KEY
post() {
    local body="{\"transactionId\":1234,\"score\":$2,\"extra\":\"US0001Someone\"}"
    "$build/kdtool" sign-post "$1" --count "$(date +%s%3N)" --path "$path/users/$board_id/score-with-extra" \
        --body "$body" > "$scratch/headers"
    curl --silent --noproxy '*' --max-time 5 --output /dev/null --write-out '%{http_code}' \
        --header 'Content-Type: application/json' --header "@$scratch/headers" --data "$body" \
        "$address$path/users/$board_id/score-with-extra"
}

status=$(post "$opponent_key" 9000.0)
[ "$status" = 403 ] || fail "the opponent's first post for the owner's id gave $status, not 403"
status=$(post "$owner_key" 12.0)
[ "$status" = 200 ] || fail "the owner's first post gave $status, not 200"
curl --silent --noproxy '*' --max-time 5 --fail "$address$path/users?userId=$board_id" | grep -q '"score":12.0' ||
    fail "the owner's score is not on the board"
echo "owned id: ok"
