#!/bin/bash
# Where packages are missing and there is no sudo, the set-up names them and the one line to run as root, and stops.
set -euo pipefail
setup=$(realpath "$(dirname "$0")/../../tools/setup.sh")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
printf '# Comment\nbash\nkd-absent-one\nkd-absent-two\n' > "$scratch/packages.txt"
cp "$setup" "$scratch/setup.sh"

# A user who is not root, on a PATH that has no sudo.
run_as_user() {
    if ((EUID == 0)); then
        setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin bash -c "$1"
    elif ! command -v sudo >/dev/null; then
        bash -c "$1"
    else
        echo "skipped: sudo is installed and this user is not root"
        exit 0
    fi
}

status=0
run_as_user "cd '$scratch' && root='$scratch' && source setup.sh && install_missing_packages" \
    > "$scratch/out" 2> "$scratch/err" || status=$?
fail() { echo "$1"; cat "$scratch/out" "$scratch/err"; exit 1; }
((status != 0)) || fail "it went on as if the packages were there"
grep -q 'missing: kd-absent-one kd-absent-two$' "$scratch/err" || fail "it does not name what is missing"
grep -q '^  apt-get update && apt-get install -y --no-install-recommends kd-absent-one kd-absent-two$' "$scratch/err" ||
    fail "it does not give the line to run"
! grep -q 'command not found' "$scratch/err" || fail "it tried to run a command that is not there"
! grep 'missing:' "$scratch/err" | grep -qw bash || fail "it names an installed package as missing"
