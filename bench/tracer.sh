#!/usr/bin/env bash
# Measures the curve with somme_tranches into the build folder and draws it as vitesse.svg, beside the
# README, stamped with the CPU, the compiler, the commit and the day; with --redessiner, only draws it again
# from the last measurement.
# Usage: bench/tracer.sh [BENCH_BUILD_FOLDER] [--redessiner]      (default build/bench; needs gnuplot)
set -euo pipefail
cd "$(dirname "$0")/.."
construction=${1:-build/bench}
donnees=$construction/courbe.csv
if [ "${2:-}" != --redessiner ]; then
    # The last core this process may run on, which exists on any machine, two cores included.
    coeur=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')
    echo "pinned to core $coeur" >&2
    taskset -c "$coeur" "$construction/bench/somme_tranches" courbe >"$donnees.part"
    mv "$donnees.part" "$donnees"
fi
machine=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
famille=$(sed -n 's/^cpu family[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
if [ -n "$famille" ]; then
    machine="$machine (family $famille)"
fi
if grep -qw avx512f /proc/cpuinfo; then
    machine="$machine, AVX-512"
elif grep -qw avx2 /proc/cpuinfo; then
    machine="$machine, AVX2"
fi
compilateur=$(sed -n 's/^CMAKE_CXX_COMPILER:[^=]*=//p' "$construction/CMakeCache.txt")
nom=g++
if "$compilateur" --version | grep -q clang; then
    nom=clang++
fi
machine="$machine, $nom $("$compilateur" -dumpfullversion)"
# The commit that the figures come from, marked when the code measured differs from it, and the day they
# were taken.
commit=$(git rev-parse --short HEAD 2>/dev/null || echo "no commit")
if ! git diff --quiet HEAD -- fonction.h fonction.cpp bench 2>/dev/null; then
    commit="$commit, modified"
fi
jour=$(date -u -r "$donnees" +%Y-%m-%d)
gnuplot -e "donnees='$donnees'; sortie='vitesse.svg'; machine='$machine'; origine='$commit, $jour'" \
    bench/tracer.gp
echo "wrote vitesse.svg from $donnees"
