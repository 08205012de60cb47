#!/bin/bash
# A crowd from a hundred addresses takes every place on the real server, as callers who play would (`kdtool attack
# crowd`): those past the last place are refused at once, and those who only said hello give their places up. A real
# game is then refused at once and told so, in English and in Korean; once the crowd has freed some places, it gets
# one. Then callers who join no room hold every place, and a game from another address still gets in. A second
# argument keeps the game's pictures in that folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
pictures=${2:-$scratch}
server= crowd=
trap 'for pid in $crowd $server; do kill "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT

fail() {
    echo "$*"
    exit 1
}

exec 3< <(exec "$build/kaldorant-server" --port 0 --database "$scratch/scores.db" --key "$scratch/rooms.key")
server=$!
read -r -t 60 _ _ _ _ port < <(grep -m1 '^rooms on UDP port' <&3)
cat <&3 >"$scratch/server.log" &

# The crowd holds its places for as long as its input is open, and frees N of them for each line N.
mkfifo "$scratch/crowd.in"
exec 4< <(exec "$build/kdtool" attack crowd --server "127.0.0.1:$port" <"$scratch/crowd.in" 2>&1)
crowd=$!
exec 5>"$scratch/crowd.in"
expect_crowd() {  # TEXT
    local line
    while read -r -t 300 line <&4; do
        echo "$line"
        [[ $line == "$1"* ]] && return 0
    done
    fail "the crowd did not say '$1'"
}
expect_crowd "crowd: full"

for language in en ko; do
    "$build/kdtool" play "$here/full_server_$language.play" --server "127.0.0.1:$port" --pictures "$pictures" ||
        fail "a game was not told in its language ($language) that the server is full"
done
echo "a game was refused at once, and told so in English and in Korean"

echo 100 >&5
expect_crowd "crowd: 100 left"
"$build/kdtool" play "$here/let_in.play" --server "127.0.0.1:$port" --pictures "$pictures" ||
    fail "the game was not let in once places were free"
echo "once places were free, the game was let in"
exec 5>&-
wait "$crowd" || fail "the crowd failed"
crowd=

# Callers from a hundred addresses who join no room, and call again whenever they lose a place, hold every place; a
# game from another address that tries again, as a player told that the server is full does, gets one.
"$build/kdtool" attack hoarders --server "127.0.0.1:$port" --from 127.0.0.3 || fail "the hoarders kept a game out"

kill -0 "$server" || fail "the server did not survive"
