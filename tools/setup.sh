# Shared by run.sh and test.sh, which set $root first.

# install_missing_packages [LIST...]: the Debian packages of those lists (packages.txt by default) that are missing.
install_missing_packages() {
    local missing=() package list sudo=()
    (($#)) || set -- "$root/packages.txt"
    for list in "$@"; do
        for package in $(grep -v '^#' "$list"); do
            [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "There is no sudo here to install them." >&2
            tell_root_command "${missing[@]}"
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    if ! "${sudo[@]}" apt-get update -qq ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "These Debian packages could not be installed: ${missing[*]}" >&2
        ((EUID == 0)) || tell_root_command "${missing[@]}"
        return 1
    fi
}

tell_root_command() {
    echo "As root, run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends $*" >&2
    echo "then run $(basename "$0") again." >&2
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$root/$2
    shift 2
    [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset"
    cmake --build "$folder" --parallel "$(nproc)" --target "${@:-all}"
}
