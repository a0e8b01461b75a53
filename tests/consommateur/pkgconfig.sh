#!/usr/bin/env bash
# Builds the consumer with nothing but pkg-config and the compiler, against an install of fonction, and runs
# it, through the emulator when there is one.
# Usage: pkgconfig.sh PKGCONFIG_FOLDER PROGRAM "COMPILER [FLAG...]" [EMULATOR...]
set -euo pipefail
# That install's fonction.pc, and no other.
export PKG_CONFIG_LIBDIR=$1
programme=$2
read -r -a compilateur <<<"$3"
shift 3
read -r -a drapeaux <<<"$(pkg-config --cflags --libs fonction)"
"${compilateur[@]}" "$(dirname "$0")/consommateur.cpp" "${drapeaux[@]}" -o "$programme"
# A shared fonction is found at run time where the install put it: in its libdir, or for a DLL in its bindir,
# beside which a Windows program is run here.
export LD_LIBRARY_PATH="$(pkg-config --variable=libdir fonction)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
for dll in "$(pkg-config --variable=prefix fonction)"/bin/*.dll; do
    if [ -f "$dll" ]; then
        cp "$dll" "$(dirname "$programme")/"
    fi
done
"$@" "$programme"
