#!/bin/bash
# The real server, with each of its stores: scores posted with curl come back in the three queries, also after a
# restart; posts without the player's proof, or with another's, are refused; clients that drip their requests leave
# normal requests answered within a second; and a real game's post and ranking go through.
# Redis is the one in KALDORANT_REDIS (redis://HOST:PORT), which this empties, or else one started here.
set -euo pipefail
build=$1
here=$(dirname "$0")
key=$(awk '$1 == "AppKey:" {print $2}' "$here/../../content/settings.yaml")
scratch=$(mktemp -d)
server='' redis='' drips=()
stop_drips() { for drip in "${drips[@]}"; do kill "$drip" 2>/dev/null || true; done; drips=(); }
trap 'stop_drips; kill $server $redis 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

amy=0123456789abcdef0123456789abcdef
eve=fedcba9876543210fedcba9876543210

start_server() {
    exec 3< <(exec "$build/kaldorant-server" --port 0 --key "$scratch/rooms.key" "$@")
    server=$!
    read -r _ _ address < <(grep -m1 '^leaderboard at' <&3)
    port=${address##*:}
    board=$address/leaderboard/v2.0/appkeys/$key/factors/1
}

stop_server() { kill "$server"; wait "$server" || true; server=''; }

request() { curl --silent --show-error --noproxy '*' --max-time 5 "$@"; }

# post PROOF USER SCORE: prints the status
post() {
    local proof=()
    [ -n "$1" ] && proof=(--header "Authorization: Bearer $1")
    request --output /dev/null --write-out '%{http_code}' --header 'Content-Type: application/json' "${proof[@]}" \
        --data "{\"transactionId\":1234,\"score\":$3,\"extra\":\"US0001$2\"}" "$board/users/$2/score-with-extra"
}

expect_post() {
    local status
    status=$(post "$2" "$3" "$4")
    [ "$status" = "$1" ] || { echo "a post for $3 by ${2:-no proof} gave $status, not $1"; exit 1; }
}

expect_ranks() {
    found=$(request --fail "$board/users?$1" | grep -oE '"(userId|rank)":[^,]*' | cut -d: -f2 | tr -d '"' | xargs)
    [ "$found" = "$2" ] || { echo "$1 gave '$found', not '$2'"; exit 1; }
}

expect_board() {
    expect_ranks 'start=1&size=10' 'bob 1 cat 2 amy 3'
    expect_ranks 'userId=cat' 'cat 2'
    expect_ranks 'userId=amy&prevSize=1&nextSize=5' 'cat 2 amy 3'
}

# Connections that each send a byte every 0.3 s and never finish their request.
start_drips() {
    for _ in 1 2 3 4 5 6 7 8; do
        (
            exec 4<>"/dev/tcp/127.0.0.1/$port"
            for byte in P O S T ' ' / l e a d e r b o a r d; do
                printf '%s' "$byte" >&4 || exit 0
                sleep 0.3
            done
        ) &
        drips+=($!)
    done
}

# exercise NAME EMPTY_THE_STORE SERVER_OPTIONS...
exercise() {
    echo "== $1"
    local empty_the_store=$2
    shift 2
    start_server "$@"
    expect_post 200 $amy amy 10.0
    expect_post 200 "$(printf b%.0s {1..32})" bob 30.0
    expect_post 200 "$(printf c%.0s {1..32})" cat 20.0
    expect_post 401 '' amy 900.0
    expect_post 403 $eve amy 900.0
    expect_post 401 '' newcomer 900.0
    expect_board

    start_drips
    for _ in 1 2 3 4 5 6; do
        request --fail --max-time 1 --output /dev/null "$board/users?userId=amy" ||
            { echo "a normal request beside the drips had no answer within 1 s"; exit 1; }
        sleep 0.5
    done
    stop_drips

    stop_server
    start_server "$@"
    expect_board
    expect_post 403 $eve amy 900.0
    expect_post 200 $amy amy 25.0
    expect_ranks 'userId=amy' 'amy 2'

    # An honest game on an empty board: a match against the bot, its post, and its own row in the ranking that it
    # fetches.
    stop_server
    $empty_the_store
    start_server "$@"
    "$build/kdtool" play --server "127.0.0.1:$port" "$here/../play/online_bot_match.play" > "$scratch/game.log" ||
        { cat "$scratch/game.log"; exit 1; }
    player=$(request --fail "$board/users?start=1&size=10" | grep -oE '"userId":"[0-9a-f-]{36}"' | cut -d'"' -f4)
    [ -n "$player" ] || { echo "the game's post is not on the board"; exit 1; }
    expect_post 403 $eve "$player" 9999.0
    stop_server
}

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

exercise SQLite "rm -f $scratch/scores.db $scratch/scores.db-wal $scratch/scores.db-shm" --database "$scratch/scores.db"

if [ -n "${KALDORANT_REDIS:-}" ]; then
    redis_address=$KALDORANT_REDIS
else
    redis_port=$(free_port)
    redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no --dir "$scratch" \
        --loglevel warning > "$scratch/redis.log" 2>&1 &
    redis=$!
    for _ in $(seq 50); do redis-cli -p "$redis_port" ping > /dev/null 2>&1 && break; sleep 0.1; done
    redis_address=redis://127.0.0.1:$redis_port
fi
hostport=${redis_address#redis://}
empty_redis() { redis-cli -h "${hostport%:*}" -p "${hostport##*:}" flushall > /dev/null; }
empty_redis
exercise Redis empty_redis --leaderboard "$redis_address"
