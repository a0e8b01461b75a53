#!/usr/bin/env bash
# Checks that a shared fonction exports sommeTab and multiplication and nothing else: the defined symbols
# of an ELF object's dynamic symbol table, or the names of a DLL's export table; and that an ELF object
# carries the expected SONAME.
# Usage: exports.sh elf NM LIBRARY OBJDUMP SONAME | exports.sh pe OBJDUMP LIBRARY
set -euo pipefail
format=$1
outil=$2
bibliotheque=$3
case $format in
elf)
    soname=$("$4" -p "$bibliotheque" | awk '$1 == "SONAME" { print $2 }')
    if [ "$soname" != "$5" ]; then
        echo "SONAME is [$soname], expected [$5]" >&2
        exit 1
    fi
    echo "SONAME $soname"
    exportes=$("$outil" -D --defined-only "$bibliotheque" | awk '{ print $NF }')
    ;;
pe) exportes=$("$outil" -p "$bibliotheque" |
    awk '/\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && /^\t\[ *[0-9]+\]/ { print $NF; next } table { table = 0 }') ;;
*) echo "unknown format: $format" >&2; exit 2 ;;
esac
trouves=$(printf '%s\n' "$exportes" | c++filt | sort)
attendus=$(printf '%s\n' 'multiplication(int, int)' 'sommeTab(int const*, int)')
if [ "$trouves" != "$attendus" ]; then
    printf 'expected exactly these exports:\n%s\nfound:\n%s\n' "$attendus" "$trouves" >&2
    exit 1
fi
printf '%s\n' "$trouves"
