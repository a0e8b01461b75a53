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
"$@" "$programme"
