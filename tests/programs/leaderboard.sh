#!/bin/bash
# Scores posted with curl come back in the three queries, also after the server has restarted.
set -euo pipefail
build=$1
key=$(awk '$1 == "AppKey:" {print $2}' "$(dirname "$0")/../../content/settings.yaml")
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT

start_server() {
    exec 3< <(exec "$build/kaldorant-server" --port 0 --database "$scratch/scores.db")
    server=$!
    read -r _ _ address < <(grep -m1 '^leaderboard at' <&3)
    board=$address/leaderboard/v2.0/appkeys/$key/factors/1
}

request() { curl --silent --show-error --fail --noproxy '*' "$@"; }

post() {
    request --output /dev/null --header 'Content-Type: application/json' \
        --data "{\"transactionId\":1234,\"score\":$2,\"extra\":\"US0001$1\"}" "$board/users/$1/score-with-extra"
}

expect_ranks() {
    found=$(request "$board/users?$1" | grep -oE '"(userId|rank)":[^,]*' | cut -d: -f2 | tr -d '"' | xargs)
    [ "$found" = "$2" ] || { echo "$1 gave '$found', not '$2'"; exit 1; }
}

expect_board() {
    expect_ranks 'start=1&size=10' 'bob 1 cat 2 amy 3'
    expect_ranks 'userId=cat' 'cat 2'
    expect_ranks 'userId=amy&prevSize=1&nextSize=5' 'cat 2 amy 3'
}

start_server
post amy 10.0
post bob 30.0
post cat 20.0
expect_board
kill "$server"
wait "$server"
start_server
expect_board
