#!/usr/bin/env bash
# What the documentation names exists, so that it cannot go stale silently: every preset after --preset,
# every file or folder of the tree it gives in backquotes, and every mode of somme_tranches it runs.
# Usage: documentation.sh SOURCE_DIR CMAKE
set -euo pipefail
cd "$1"
cmake=$2
documents=(README.md docs/*.md bench/README.md)
fautes=0
echec() { echo "FAILED: $*" >&2; fautes=$((fautes + 1)); }

presets=$("$cmake" --list-presets=all 2>/dev/null | sed -n 's/^  "\([^"]*\)".*/\1/p' | sort -u)
[ -n "$presets" ] || { echo "FAILED: cmake --list-presets=all listed nothing" >&2; exit 1; }
nommes=0
while read -r document preset; do
    nommes=$((nommes + 1))
    grep -qx -- "$preset" <<<"$presets" || echec "$document names the preset '$preset', which does not exist"
done < <(grep -o -- '--preset[ =][A-Za-z0-9_-]*' "${documents[@]}" | sed 's/:--preset[ =]/ /')

while read -r document chemin; do
    nommes=$((nommes + 1))
    [ -e "$chemin" ] || echec "$document names '$chemin', which is not in the tree"
done < <(grep -o '`\(\.ci\|bench\|cmake\|docs\|tests\)/[A-Za-z0-9_./-]*`' "${documents[@]}" | tr -d '`' |
    sed 's/:/ /' | sed 's/[.]$//')

modes=$(grep -o 'argument == "[a-z]*"' bench/tranches.cpp | sed 's/.*"\(.*\)"/\1/' | tr '\n' ' ')
while read -r document mode; do
    nommes=$((nommes + 1))
    grep -qw -- "$mode" <<<"$(grep -o 'argument == "[a-z]*"' bench/tranches.cpp)" ||
        echec "$document runs somme_tranches $mode, which it does not know (it knows: $modes)"
done < <(grep -o 'somme_tranches [a-z][a-z]*' "${documents[@]}" | sed 's/:somme_tranches / /' |
    grep -v -e ' in$' -e ' times$' -e ' still$' -e ' is$' -e ' which$' -e ' and$' -e ' from$' -e ' the$' -e ' links$' -e ' prints$')

((fautes == 0)) || exit 1
echo "every preset, path and mode that the documentation names exists ($nommes named)"
