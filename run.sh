#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(dirname "$(realpath "$0")")
source "$root/tools/setup.sh"

install_missing_packages
build default build kaldorant kaldorant-server
exec "$root/build/kaldorant" "$@"
