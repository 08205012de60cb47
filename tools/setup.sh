# Shared by run.sh and test.sh, which set $root first.

install_missing_packages() {
    local missing=() package sudo=()
    for package in $(grep -v '^#' "$root/packages.txt"); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$root/$2
    shift 2
    [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset"
    cmake --build "$folder" --parallel "$(nproc)" --target "${@:-all}"
}
