#!/bin/bash
# Where packages are missing and they cannot be installed, the set-up names them and the one line to run as root, and
# stops: for a user with no sudo, and for one whom sudo refuses. Both cases run whatever this machine has: the user's
# PATH holds only the commands that the set-up uses, and a sudo that refuses where one is wanted.
set -euo pipefail
setup=$(realpath "$(dirname "$0")/../../tools/setup.sh")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
printf '# Comment\nbash\nkd-absent-one\nkd-absent-two\n' > "$scratch/packages.txt"
cp "$setup" "$scratch/setup.sh"
mkdir "$scratch/bin" "$scratch/refusing"
for command in bash dpkg-query grep basename env; do
    ln -s "$(command -v "$command")" "$scratch/bin/$command"
done
printf '#!/bin/bash\necho "the user is not in the sudoers file" >&2\nexit 1\n' > "$scratch/refusing/sudo"
chmod 755 "$scratch/bin" "$scratch/refusing" "$scratch/refusing/sudo"

# Runs as a user who is not root, on that PATH.
run_as_user() {
    local path=$1
    shift
    if ((EUID == 0)); then
        setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH="$path" "$scratch/bin/bash" -c "$1"
    else
        env -i PATH="$path" "$scratch/bin/bash" -c "$1"
    fi
}

fail() { echo "$1"; cat "$scratch/out" "$scratch/err"; exit 1; }

for case in no_sudo refusing_sudo; do
    path=$scratch/bin
    [[ $case == refusing_sudo ]] && path=$scratch/refusing:$scratch/bin
    status=0
    run_as_user "$path" "cd '$scratch' && root='$scratch' && source setup.sh && install_missing_packages" \
        > "$scratch/out" 2> "$scratch/err" || status=$?
    ((status != 0)) || fail "$case: it went on as if the packages were there"
    grep -q 'missing: kd-absent-one kd-absent-two$\|installed: kd-absent-one kd-absent-two$' "$scratch/err" ||
        fail "$case: it does not name what is missing"
    grep -q '^  apt-get update && apt-get install -y --no-install-recommends kd-absent-one kd-absent-two$' \
        "$scratch/err" || fail "$case: it does not give the line to run"
    ! grep -q 'command not found' "$scratch/err" || fail "$case: it tried to run a command that is not there"
    ! grep -E 'missing:|installed:' "$scratch/err" | grep -qw bash || fail "$case: it names an installed package"
    echo "$case: told"
done
grep -q 'not in the sudoers' "$scratch/err" || fail "refusing_sudo: the refusing sudo was never asked"
