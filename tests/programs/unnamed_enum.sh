#!/bin/bash
# An enumeration that a file sees without its names cannot be read from a sheet or a template: the build stops,
# rather than take its number, as sheets and saved games spell members by name. One declared so that its names are
# reached (ENUM_DECLARATION) builds.
set -euo pipefail
build=$1
root=$(dirname "$(realpath "$0")")/../..
compiler=$(awk -F= '/^CMAKE_CXX_COMPILER:/ {print $2}' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# compiles READER DECLARATION: a file that reads a value of a kind declared so.
compiles() {
    cat > "$scratch/probe.cpp" <<PROBE
#include "data/table_loader.h"
#include "engine/scene/argument.h"
namespace probe {
$2
}
using namespace probe;
auto read() { return $1; }
PROBE
    "$compiler" -std=c++20 -fsyntax-only -I "$root/src" "$scratch/probe.cpp" 2> "$scratch/errors"
}

for reader in 'ParseCell<Kind>("A")' 'engine::Argument(1).To<Kind>()'; do
    compiles "$reader" 'ENUM_DECLARATION(Kind)' || { cat "$scratch/errors"; echo "$reader: a declared enum did not build"; exit 1; }
    if compiles "$reader" 'enum class Kind : int;'; then
        echo "$reader: an enum without names built"; exit 1
    fi
    grep -q 'by name' "$scratch/errors" || { cat "$scratch/errors"; echo "$reader: stopped for another reason"; exit 1; }
done
