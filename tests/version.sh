#!/usr/bin/env bash
# A release that bumps its version passes its own consumer tests: a scratch copy of the tree, its version
# made 9.8.7, is built and installed, and the consumers find it, with CMake at the version being built
# (which the version of this tree would not satisfy: the package accepts its own major version only) and
# with pkg-config.
# Usage: version.sh SOURCE_DIR WORK_DIR CMAKE CTEST COMPILER
set -euo pipefail
source=$1
travail=$2
cmake=$3
ctest=$4
compilateur=$5
rm -rf "$travail"
mkdir -p "$travail/source"
echec() { echo "FAILED: $*" >&2; exit 1; }

# The tracked files where git can tell them; otherwise the tree less its build folder.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z | xargs -0 cp --parents -t "$travail/source")
else
    (cd "$source" && tar --exclude=./build -cf - .) | tar -C "$travail/source" -xf -
fi
sed -E -i '0,/^    VERSION [0-9]+\.[0-9]+\.[0-9]+$/s//    VERSION 9.8.7/' "$travail/source/CMakeLists.txt"
grep -qx '    VERSION 9.8.7' "$travail/source/CMakeLists.txt" || echec "no version to bump in CMakeLists.txt"
sed -E -i '2s/^\/\/ fonction [0-9]+\.[0-9]+\.[0-9]+, /\/\/ fonction 9.8.7, /' "$travail/source/fonction.h" \
    "$travail/source/fonction.cpp"

"$cmake" -S "$travail/source" -B "$travail/construction" -G Ninja -DCMAKE_CXX_COMPILER="$compilateur" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >"$travail/configuration.txt" ||
    { cat "$travail/configuration.txt" >&2; echec "configuring the copy at 9.8.7"; }
"$cmake" --build "$travail/construction" --target somme documentation >"$travail/construction.txt" ||
    { cat "$travail/construction.txt" >&2; echec "building the copy at 9.8.7"; }
"$ctest" --test-dir "$travail/construction" --output-on-failure --no-tests=error \
    -R '^consommateur\.(installation|find_package|pkg-config)$' >"$travail/tests.txt" ||
    { cat "$travail/tests.txt" >&2; echec "the consumer tests of the copy at 9.8.7"; }
grep -q 'consommateur.find_package .*Passed' "$travail/tests.txt" || echec "the find_package consumer did not run"
echo "a copy at version 9.8.7 builds, installs, and its consumers find it"
