#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Needs no display, sound card or network.
#   ./test.sh [--sanitize] [ctest options, such as -R play]
set -euo pipefail
root=$(dirname "$(realpath "$0")")
source "$root/tools/setup.sh"

preset=default folder=build
if [[ ${1:-} == --sanitize ]]; then
    preset=sanitize folder=build-sanitize
    export LSAN_OPTIONS=suppressions=$root/tests/support/leaks.txt
    shift
fi

install_missing_packages "$root/packages.txt" "$root/tests/packages.txt"
# A folder that run.sh set up before the test packages were there has no unit tests yet.
[[ ! -f $root/$folder/build.ninja ]] || cmake -S "$root" --preset $preset > /dev/null
build $preset $folder
unset DISPLAY WAYLAND_DISPLAY
ctest --test-dir "$root/$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
