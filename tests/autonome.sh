#!/usr/bin/env bash
# The module's two files stand alone, as a user who copies them into another program takes them: one
# compiler command builds the program with nothing defined; the header compiles as C++11; a compiler below
# C++20 stops on one clear message; and the objects of an optimised build need only the C library and the
# compiler's own support library, whatever the build's exception setting; and on x86-64, it builds
# without the vector registers.
# A cross compiler's programs run under the emulator given after it.
# Usage: autonome.sh SOURCE_DIR WORK_DIR COMPILER [EMULATOR...]
set -euo pipefail
source=$1
travail=$2
compilateur=$3
shift 3
lancer=("$@")
rm -rf "$travail"
mkdir -p "$travail/copie"
cd "$travail"
echec() { echo "FAILED: $*" >&2; exit 1; }

"$compilateur" -std=c++20 "$source/main.cpp" "$source/fonction.cpp" -o somme || echec "the one-command build"
sortie=$("${lancer[@]}" ./somme | od -An -c | tr -d ' \n')
[ "$sortie" = 8 ] || echec "the one-command build wrote [$sortie]"
echo "one command: builds, writes 8"

# Another program, with the two files beside its own, its own code built as C++11.
cp "$source/fonction.h" "$source/fonction.cpp" copie/
cat >copie/programme.cpp <<'EOF'
#include "fonction.h"

#include <cstdio>

int main()
{
    const std::int32_t valeurs[] = {4, -1, 7, 2147483647, 1};
    const bool juste = sommeTab(valeurs, 3) == 10 && sommeTab(valeurs + 3, 2) == -2147483647 - 1 &&
                       multiplication(6, 7) == 42 && multiplication(65536, 65536) == 0;
    std::puts(juste ? "right" : "wrong");
    return juste ? 0 : 1;
}
EOF
(cd copie && "$compilateur" -std=c++11 -Wall -Wextra -Wpedantic -Werror -c programme.cpp &&
    "$compilateur" -std=c++20 -c fonction.cpp && "$compilateur" programme.o fonction.o -o programme) ||
    echec "the copy into another program"
[ "$("${lancer[@]}" copie/programme)" = right ] || echec "the copy into another program computes wrong results"
echo "copied into another program, its code in C++11: builds, computes right"

if "$compilateur" -std=c++17 -c "$source/fonction.cpp" -o /dev/null 2>c++17.txt; then
    echec "fonction.cpp compiled as C++17"
fi
erreurs=$(grep -c ': error: ' c++17.txt || true)
if [ "$erreurs" -ne 1 ] || ! grep -q 'needs C++20' c++17.txt; then
    cat c++17.txt >&2
    echec "C++17 gave $erreurs errors, not the one that says the source needs C++20"
fi
echo "C++17: $(grep ': error: ' c++17.txt | sed 's/^.*error: //' | head -1)"

# The C library and libgcc (for the CPU features that the dispatcher reads) are all it may need. Clang at
# -O0 with exceptions on also calls std::terminate where a noexcept function could throw.
"$compilateur" -std=c++20 -fno-exceptions -c "$source/main.cpp" -o main.o
niveaux=(-O0 -Og -O1 -O2 -O3 -Os)
if "$compilateur" --version | grep -qi clang; then
    niveaux=(-O1 -O2 -O3 -Os)
fi
for niveau in "${niveaux[@]}"; do
    "$compilateur" -std=c++20 "$niveau" -c "$source/fonction.cpp" -o fonction.o
    "$compilateur" -nodefaultlibs main.o fonction.o -lc -lgcc -o sans_runtime 2>liaison.txt ||
        { cat liaison.txt >&2; echec "$niveau, with exceptions on, needs more than the C library"; }
    [ "$("${lancer[@]}" ./sans_runtime)" = 8 ] || echec "$niveau without the C++ runtime writes the wrong sum"
done
echo "without the C++ runtime, exceptions on: links and runs at ${niveaux[*]}"

# Code that may not touch the vector registers, as kernels and firmware are built: with SSE2 off, or with the
# general registers alone (GCC's flag; Clang's headers then fail on long double, which is not this code's),
# the module takes the portable loop, builds with every warning an error, and sums right.
if "$compilateur" -dumpmachine | grep -q '^x86_64'; then
    drapeaux=(-mno-sse2)
    if ! "$compilateur" --version | grep -qi clang; then
        drapeaux+=(-mgeneral-regs-only)
    fi
    "$compilateur" -std=c++20 -c "$source/main.cpp" -o main_sse.o
    for drapeau in "${drapeaux[@]}"; do
        "$compilateur" -std=c++20 -O2 -Wall -Wextra -Werror "$drapeau" -c "$source/fonction.cpp" -o sans_sse.o ||
            echec "fonction.cpp with $drapeau"
        "$compilateur" main_sse.o sans_sse.o -o sans_sse || echec "linking fonction.cpp built with $drapeau"
        [ "$("${lancer[@]}" ./sans_sse)" = 8 ] || echec "fonction.cpp built with $drapeau writes the wrong sum"
    done
    echo "without vector registers (${drapeaux[*]}): builds with warnings as errors, writes 8"
fi

# The documented switch: with FONCTION_PORTABLE defined, the module is the portable loop alone, on any target.
"$compilateur" -std=c++20 -O2 -Wall -Wextra -Werror -DFONCTION_PORTABLE -c "$source/fonction.cpp" -o portable.o ||
    echec "fonction.cpp with FONCTION_PORTABLE"
"$compilateur" -std=c++20 -c "$source/main.cpp" -o main_portable.o
"$compilateur" main_portable.o portable.o -o portable || echec "linking fonction.cpp built with FONCTION_PORTABLE"
[ "$("${lancer[@]}" ./portable)" = 8 ] || echec "fonction.cpp built with FONCTION_PORTABLE writes the wrong sum"
# The target's own nm, where the cross toolchain has one.
nm=$("$compilateur" -dumpmachine)-nm
command -v "$nm" >/dev/null || nm=nm
if command -v "$nm" >/dev/null &&
    "$nm" -C portable.o | grep -q -e 'sommeAvx' -e 'sommeSse2' -e 'sommeNeon' -e 'sommeZ13' -e 'sommeRvv'; then
    echec "fonction.cpp built with FONCTION_PORTABLE still holds a kernel"
fi
echo "FONCTION_PORTABLE: the portable loop alone, writes 8"
