#!/bin/bash
# Three servers of one world, sharing a Redis of this test's own. Games given different servers meet by a friend's
# code and by a search, the room on the server of one and then of the other, and a game killed in mid-match comes back
# to its kept seat through a server that does not hold the room, and two games that search at the same moment on two
# servers meet all the same. Then one server is killed (SIGKILL) in mid-match and
# started again: its match ends for both games as after a restart, while a match on another server plays on to its
# end, and the other servers live on. Once Redis has gone, two games given one server still meet on it. A second
# argument keeps the duels' pictures in that folder.
set -euo pipefail
build=$1
duels=$(dirname "$(realpath "$0")")/../duel
scratch=$(mktemp -d)
pictures=${2:-$scratch/pictures}
mkdir -p "$pictures"
redis='' duel_pids=() servers=() ports=()
cleanup() {
    for pid in "${duel_pids[@]}" "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "$redis" ] && kill "$redis" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no --dir "$scratch" --loglevel warning \
    >"$scratch/redis.log" 2>&1 &
redis=$!
for _ in $(seq 100); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.1; done

# start_server NUMBER [PORT]: started again, it keeps its port, key and board
start_server() {
    local folder=$scratch/server$1 out
    mkdir -p "$folder"
    exec {out}< <(exec "$build/kaldorant-server" --port "${2:-0}" --database "$folder/scores.db" \
        --key "$folder/rooms.key" --rooms "redis://127.0.0.1:$redis_port")
    servers[$1]=$!
    read -r _ _ _ _ "ports[$1]" < <(grep -m1 '^rooms on UDP port' <&$out)
    cat <&$out >>"$folder/log" &
}

# duel NAME SCRIPT SERVER_OF_A SERVER_OF_B: in the background; its folders are in $scratch/NAME
duel() {
    mkdir -p "$scratch/$1"
    TMPDIR=$scratch/$1 "$build/kdtool" duel --seed ${#duel_pids[@]} --script "$duels/$2.play" \
        --server "127.0.0.1:${ports[$3]}" --server-b "127.0.0.1:${ports[$4]}" --pictures "$pictures" \
        >"$scratch/$1.log" 2>&1 &
    duel_pids+=($!)
    duel_names+=("$1")
}

finish_duels() {
    local failed=0
    for index in "${!duel_pids[@]}"; do
        if wait "${duel_pids[$index]}"; then
            echo "${duel_names[$index]}: played as it should"
        else
            echo "${duel_names[$index]}: FAILED"
            cat "$scratch/${duel_names[$index]}.log"
            failed=1
        fi
    done
    duel_pids=() duel_names=()
    [ $failed = 0 ] || exit 1
}

# The referee's folder of a duel, once both games are in its match.
in_match() {
    local marks
    marks=$(find "$scratch/$1" -maxdepth 2 -name 'note-playing-[01]' 2>/dev/null | wc -l)
    [ "$marks" = 2 ] && dirname "$(find "$scratch/$1" -maxdepth 2 -name note-playing-0 | head -1)"
}

for number in 0 1 2; do start_server $number; done

# Searches at once would meet each other across the duels, as they should: one at a time.
duel friends_0_1 friends 0 1
duel search_1_2 search 1 2
finish_duels
duel crash_2_0 crash 2 0
finish_duels
duel at_once_1_2 world/search_at_once 1 2
finish_duels

duel dies_2_0 world/server_dies 2 0
duel plays_on_0_1 world/plays_on 0 1
for _ in $(seq 600); do
    in_match dies_2_0 >/dev/null && in_match plays_on_0_1 >/dev/null && break
    for pid in "${duel_pids[@]}"; do kill -0 "$pid" 2>/dev/null || finish_duels; done
    sleep 0.5
done
dying=$(in_match dies_2_0) going=$(in_match plays_on_0_1) || { echo "the matches did not begin"; exit 1; }
kill -KILL "${servers[2]}"
wait "${servers[2]}" 2>/dev/null || true
start_server 2 "${ports[2]}"
echo yes >"$dying/note-killed"
echo yes >"$going/note-killed"
finish_duels

for number in 0 1; do
    kill -0 "${servers[$number]}" 2>/dev/null || { echo "server $number did not live on"; exit 1; }
done

# Without Redis, each server still serves its own players.
kill "$redis"
wait "$redis" 2>/dev/null || true
redis=''
duel alone_1_1 friends 1 1
finish_duels
