#!/bin/bash
# A server started with no options keeps its key and board in its state folder, writes nothing where it was started,
# and finds the same key there when started again; --state puts them elsewhere.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server"; rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

# serve ENVIRONMENT...: starts the server in an empty folder, prints its room key, and stops it
serve() {
    mkdir -p "$scratch/here"
    exec 3< <(cd "$scratch/here" && exec env "$@" "$build/kaldorant-server" --port 0 "${options[@]}")
    server=$!
    local line key=
    for _ in 1 2 3; do
        read -r -t 30 line <&3
        case $line in "room key "*) key=${line#room key } ;; esac
    done
    kill "$server"
    wait "$server" || true
    server=
    [ -z "$(ls -A "$scratch/here")" ] || fail "the server wrote in the folder it was started from: $(ls -A "$scratch/here")"
    echo "$key"
}

options=()
first=$(serve HOME="$scratch/home" XDG_STATE_HOME=)
[ -s "$scratch/home/.local/state/kaldorant-server/rooms.key" ] && [ -s "$scratch/home/.local/state/kaldorant-server/leaderboard.db" ] ||
    fail "no key and board in ~/.local/state/kaldorant-server"
[ "$(stat -c %a "$scratch/home/.local/state/kaldorant-server")" = 700 ] || fail "others may read the state folder"
[ "$(serve HOME="$scratch/home" XDG_STATE_HOME=)" = "$first" ] || fail "the key changed across a restart"
serve HOME="$scratch/home" XDG_STATE_HOME="$scratch/xdg" > /dev/null
[ -s "$scratch/xdg/kaldorant-server/rooms.key" ] || fail "the key is not under XDG_STATE_HOME"
options=(--state "$scratch/chosen")
serve HOME="$scratch/home" > /dev/null
[ -s "$scratch/chosen/rooms.key" ] && [ -s "$scratch/chosen/leaderboard.db" ] || fail "--state was not taken"
echo "server state: ok"
