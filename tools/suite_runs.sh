#!/usr/bin/env bash
# Runs the whole suite again and again, in one or more build folders side by side, and tallies the runs: a test that
# holds only when the machine is quiet shows up here. Each run gets an empty temporary folder of its own, and a run
# that leaves anything in it counts as failed.
#   tools/suite_runs.sh [-n ROUNDS] [-j PARALLEL] [-o LOGS] [BUILD...]
# BUILD folders (build by default) must be distinct, configured and built. Each round starts one ctest in each of
# them at once and waits for all. The logs stay in LOGS (a new temporary folder by default).
set -uo pipefail
rounds=10 parallel=8 logs=
while getopts n:j:o: option; do
    case $option in
        n) rounds=$OPTARG ;;
        j) parallel=$OPTARG ;;
        o) logs=$OPTARG ;;
        *) sed -n '4,6s/^# //p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
(($#)) || set -- "$(dirname "$(realpath "$0")")/../build"
builds=()
for build in "$@"; do
    build=$(realpath "$build")
    [[ -f $build/CTestTestfile.cmake ]] || { echo "$build is not a configured build folder" >&2; exit 2; }
    builds+=("$build")
done
[[ -n $logs ]] || logs=$(mktemp -d)
mkdir -p "$logs"
unset DISPLAY WAYLAND_DISPLAY

runs=0 passed=0 streak=0 best=0
declare -A failures
for ((round = 1; round <= rounds; round++)); do
    pids=() start_load=$(cut -d' ' -f1-3 /proc/loadavg)
    for copy in "${!builds[@]}"; do
        name=$round.$((copy + 1))
        mkdir -p "$logs/$name.tmp"
        (
            TMPDIR=$logs/$name.tmp ctest --test-dir "${builds[$copy]}" --parallel "$parallel" --output-on-failure \
                --no-tests=error > "$logs/$name.log" 2>&1
            echo $? > "$logs/$name.rc"
        ) &
        pids+=($!)
    done
    wait "${pids[@]}"
    end_load=$(cut -d' ' -f1-3 /proc/loadavg)

    for copy in "${!builds[@]}"; do
        name=$round.$((copy + 1))
        ((runs++))
        failed=$(sed -n '/tests FAILED:$/,$ s/^[[:space:]]*[0-9]\+ - \([^ ]*\) .*/\1/p' "$logs/$name.log" | tr '\n' ' ')
        left=$(ls -A "$logs/$name.tmp")
        [[ -z $left ]] || failed+="left-in-temporary-folder:$(echo $left | tr ' ' ',') "
        summary=$(grep -m1 'tests passed' "$logs/$name.log" || echo "no summary")
        if [[ $(cat "$logs/$name.rc") == 0 && -z $failed ]]; then
            ((passed++, streak++))
            result=passed
        else
            streak=0
            result="FAILED ${failed:-(exit $(cat "$logs/$name.rc"))}"
            for test in $failed; do failures[$test]=$((${failures[$test]:-0} + 1)); done
        fi
        ((streak > best)) && best=$streak
        rm -rf "$logs/$name.tmp"
        echo "run $name: $result; $summary; load $start_load -> $end_load"
    done
done

echo "runs: $runs, passed: $passed, longest streak in a row: $best; logs in $logs"
for test in "${!failures[@]}"; do echo "  $test failed ${failures[$test]} times"; done
echo "$passed passed, $((runs - passed)) failed"
((passed == runs))
