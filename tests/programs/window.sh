#!/bin/bash
# The game in a real window: it follows a resize, answers real keys and clicks, and quits cleanly on a signal.
set -euo pipefail
build=$1
[ -n "${2:-}" ] || exec xvfb-run --auto-servernum --server-args '-screen 0 1280x720x24' bash "$0" "$build" inside
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
profile=$scratch/profile
# The window system and its driver are unloaded with memory in hand, where no suppression can name them.
export ASAN_OPTIONS=detect_leaks=0

open_window() {
    "$build/kaldorant" --profile "$profile" 2> "$scratch/log" &
    game=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Kaldorant$')
}

# refused REASON COMMAND...
refused() {
    if "${@:2}" > "$scratch/refusal" 2>&1 || ! grep -q "$1" "$scratch/refusal"; then
        echo "expected a refusal with '$1':"
        cat "$scratch/refusal"
        exit 1
    fi
}

"$build/kdtool" play --profile "$profile" <(echo quiet)
open_window
refused 'in use' "$build/kaldorant" --profile "$profile"
refused 'no display' env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$build/kaldorant" --profile "$scratch/other"
[ "$(wc -l < "$scratch/refusal")" = 1 ] || { echo "a missing display takes more than one line:"; cat "$scratch/refusal"; exit 1; }
refused 'Usage' "$build/kaldorant" --no-such-option

# Escape closes the lobby's greetings and then asks whether to quit. At this size, and only at this size, "Yes" lies
# under the pointer.
xdotool windowmove "$window" 0 0 windowsize "$window" 640 360 windowfocus "$window" mousemove 370 241
for _ in $(seq 120); do
    kill -0 "$game" 2>/dev/null || break
    xdotool key Escape sleep 1.5 click 1 sleep 0.5
done
kill -0 "$game" 2>/dev/null && { echo "the window does not answer"; exit 1; }
wait "$game"
! grep '^error' "$scratch/log" || exit 1
# Whether or not there is a sound card, the sound libraries' own search is not shown; at most one line says the game
# is silent.
! grep -E '^(ALSA|AL) lib' "$scratch/log" || { echo "the sound libraries speak for themselves"; exit 1; }
(( $(grep -c 'sound' "$scratch/log") <= 1 )) || { echo "more than one line about sound:"; cat "$scratch/log"; exit 1; }

open_window
kill -TERM "$game"
wait "$game"
