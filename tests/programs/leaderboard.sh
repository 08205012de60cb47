#!/bin/bash
# The real server, with each of its stores: scores posted with curl come back in the three queries, also after a
# restart; posts without the player's signature, with a wrong one, with another player's, or played again, are refused;
# clients that drip their requests leave normal requests answered within a second; a server killed in the middle of
# posts has taken each number with its score or not at all; a second server on the same file of SQLite, and one on a
# Redis that keeps nothing, are refused at start; and a real game's post and ranking go through.
# Redis is the one in KALDORANT_REDIS (redis://HOST:PORT), which this empties, or else one started here.
set -euo pipefail
build=$1
here=$(dirname "$0")
key=$(awk '$1 == "AppKey:" {print $2}' "$here/../../content/settings.yaml")
scratch=$(mktemp -d)
server='' redis='' drips=()
stop_drips() { for drip in "${drips[@]}"; do kill "$drip" 2>/dev/null || true; done; drips=(); }
trap 'stop_drips; kill $server $redis 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

# The players' signing keys.
amy=$(printf '0123456789abcdef%.0s' 1 2 3 4)
bob=$(printf b%.0s {1..64})
cat=$(printf c%.0s {1..64})
eve=$(printf 'fedcba9876543210%.0s' 1 2 3 4)

start_server() {
    exec 3< <(exec "$build/kaldorant-server" --port 0 --key "$scratch/rooms.key" "$@")
    server=$!
    read -r _ _ address < <(grep -m1 '^leaderboard at' <&3)
    port=${address##*:}
    path=/leaderboard/v2.0/appkeys/$key/factors/1
    board=$address$path
}

stop_server() { kill "$server"; wait "$server" || true; server=''; }

# expect_refused_start WORDS SERVER_OPTIONS...: the server ends at once, saying WORDS
expect_refused_start() {
    local words=$1
    shift
    if "$build/kaldorant-server" --port 0 --key "$scratch/rooms.key" "$@" > "$scratch/refused.log" 2>&1; then
        echo "a server with $* started"; exit 1
    fi
    grep -q -- "$words" "$scratch/refused.log" || { echo "the refusal did not say '$words':"; cat "$scratch/refused.log"; exit 1; }
}

# Posts from 16 players at once, each numbered 1, 2, 3... with its number as its score, and the server killed (SIGKILL)
# among them. Then each player's next number goes through: none was taken without its score.
expect_whole_posts_after_a_kill() {
    local players=(p01 p02 p03 p04 p05 p06 p07 p08 p09 p10 p11 p12 p13 p14 p15 p16) posters=() player
    for player in "${players[@]}"; do
        (
            for count in 1 2 3 4 5 6 7 8; do
                body=$(body_of "$player" "$count.0")
                "$build/kdtool" sign-post "$amy" --count "$count" --path "$path/users/$player/score-with-extra" \
                    --body "$body" > "$scratch/headers-$player"
                send "$scratch/headers-$player" "$player" "$body" > /dev/null 2>&1 || true
            done
        ) &
        posters+=($!)
    done
    sleep 0.3
    kill -KILL "$server"
    wait "$server" 2>/dev/null || true
    server=''
    for poster in "${posters[@]}"; do wait "$poster" || true; done
    start_server "$@"
    local taken=0
    for player in "${players[@]}"; do
        score=$(request --fail "$board/users?userId=$player" | grep -oE '"score":[0-9.]+' | cut -d: -f2)
        last=${score%.*}
        last=${last:-0}
        taken=$((taken + last))
        body=$(body_of "$player" 99.0)
        headers=$("$build/kdtool" sign-post "$amy" --count "$((last + 1))" \
            --path "$path/users/$player/score-with-extra" --body "$body" > "$scratch/headers" && echo "$scratch/headers")
        expect 200 "the post after the last score $last of $player" "$(send "$headers" "$player" "$body")"
    done
    echo "posts taken before the kill: $taken of $((16 * 8))"
}

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

request() { curl --silent --show-error --noproxy '*' --max-time 5 "$@"; }

body_of() { echo "{\"transactionId\":1234,\"score\":$2,\"extra\":\"US0001$1\"}"; }

# sign KEY USER BODY: the headers that sign that post, in a file of their own, numbered by the clock in microseconds
sign() {
    "$build/kdtool" sign-post "$1" --count "$(date +%s%6N)" --path "$path/users/$2/score-with-extra" --body "$3" \
        > "$scratch/headers"
    echo "$scratch/headers"
}

# send HEADERS USER BODY: prints the status
send() {
    local headers=()
    [ -n "$1" ] && headers=(--header "@$1")
    request --output /dev/null --write-out '%{http_code}' --header 'Content-Type: application/json' "${headers[@]}" \
        --data "$3" "$board/users/$2/score-with-extra"
}

# post KEY USER SCORE: signed with KEY, or not at all for an empty KEY; prints the status
post() {
    local body
    body=$(body_of "$2" "$3")
    send "$([ -n "$1" ] && sign "$1" "$2" "$body")" "$2" "$body"
}

expect() {  # STATUS WHAT STATUS_SEEN
    [ "$3" = "$1" ] || { echo "$2 gave $3, not $1"; exit 1; }
}

expect_post() {
    expect "$1" "a post for $3 by ${2:-no key}" "$(post "$2" "$3" "$4")"
}

# A signed post for amy, sent twice and then changed.
expect_no_replay() {
    local body headers
    body=$(body_of amy 40.0)
    headers=$(sign "$amy" amy "$body")
    expect 200 "amy's post" "$(send "$headers" amy "$body")"
    expect 403 "amy's post sent again" "$(send "$headers" amy "$body")"
    expect 403 "amy's post with another score" "$(send "$headers" amy "$(body_of amy 900.0)")"
    expect 403 "amy's post for bob" "$(send "$headers" bob "$body")"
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
    expect_no_replay
    expect_post 200 "$amy" amy 10.0
    expect_post 200 "$bob" bob 30.0
    expect_post 200 "$cat" cat 20.0
    expect_post 401 '' amy 900.0
    expect_post 403 "$eve" amy 900.0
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
    expect_post 403 "$eve" amy 900.0
    expect_post 200 "$amy" amy 25.0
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
    expect_post 403 "$eve" "$player" 9999.0

    # A game that posts while the server is down keeps its post, and sends it when the server is back.
    stop_server
    $empty_the_store
    "$build/kdtool" play --server "127.0.0.1:$(free_port)" --profile "$scratch/away" \
        "$here/post_while_down.play" > "$scratch/game.log" || { cat "$scratch/game.log"; exit 1; }
    start_server "$@"
    ! request --fail "$board/users?start=1&size=10" | grep -q userId || { echo "a post came while it was down"; exit 1; }
    "$build/kdtool" play --server "127.0.0.1:$port" --profile "$scratch/away" "$here/post_when_back.play" \
        > "$scratch/game.log" || { cat "$scratch/game.log"; exit 1; }
    request --fail "$board/users?start=1&size=10" | grep -qE '"userId":"[0-9a-f-]{36}"' ||
        { echo "the post that waited is not on the board"; exit 1; }
    expect_whole_posts_after_a_kill "$@"
    stop_server
}


exercise SQLite "rm -f $scratch/scores.db $scratch/scores.db-wal $scratch/scores.db-shm" --database "$scratch/scores.db"
start_server --database "$scratch/scores.db"
expect_refused_start "is in use by another server" --database "$scratch/scores.db"
stop_server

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
expect_refused_start "appendonly yes" --leaderboard "$redis_address"
exercise Redis empty_redis --leaderboard "$redis_address" --board-may-be-lost
