#!/usr/bin/env bash
# The module's two files built as a user who drops them into a program takes them: for the widest baseline of
# each architecture, and by a second compiler, clang++ 19 and Debian's clang++ 14, for the baselines that a
# preset builds with g++ alone or does not build. Warnings as errors, then the tests of the functions and of
# every kernel, on an emulated CPU of that kind (natively for x86-64, where this CPU is one). The kernel meant
# for that CPU must run rather than be skipped. A target whose compiler or emulator is missing is skipped, and
# says so.
# Usage: bases.sh SOURCE_DIR WORK_DIR [NAME...]     (no name: every target)
set -euo pipefail
source=$(cd "$1" && pwd)
travail=$2
shift 2
mkdir -p "$travail"
cd "$travail"
avertissements=(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)

# name | compiler, with its target | baseline | emulator and CPU (empty: this machine) | kernel that must run | GoogleTest's
# libraries ("sources": built here from Debian's sources, for a target that Debian 12 has no packages for)
cibles=(
    "x86-64-v4|g++|-march=x86-64-v4||avx512f|/usr/lib/x86_64-linux-gnu"
    "armv9-a|aarch64-linux-gnu-g++|-march=armv9-a|qemu-aarch64 -L /usr/aarch64-linux-gnu -cpu max|sve|/usr/lib/aarch64-linux-gnu"
    "power10|powerpc64le-linux-gnu-g++|-mcpu=power10|qemu-ppc64le -L /usr/powerpc64le-linux-gnu -cpu power10|vsx|/usr/lib/powerpc64le-linux-gnu"
    "z15|s390x-linux-gnu-g++|-march=z15|qemu-s390x -L /usr/s390x-linux-gnu -cpu max|z13|/usr/lib/s390x-linux-gnu"
    "armv8-a|arm-linux-gnueabihf-g++|-march=armv8-a -mfpu=neon-fp-armv8|qemu-arm -L /usr/arm-linux-gnueabihf -cpu max|neon32|/usr/lib/arm-linux-gnueabihf"
    "rv64gcv|riscv64-linux-gnu-g++|-march=rv64gcv|qemu-riscv64 -L /usr/riscv64-linux-gnu -cpu rv64,v=true,vlen=128|rvv|sources"
    "armv9-a.clang19|clang++-19 --target=aarch64-linux-gnu|-march=armv9-a|qemu-aarch64 -L /usr/aarch64-linux-gnu -cpu max|sve|/usr/lib/aarch64-linux-gnu"
    "power10.clang19|clang++-19 --target=powerpc64le-linux-gnu|-mcpu=power10|qemu-ppc64le -L /usr/powerpc64le-linux-gnu -cpu power10|vsx|/usr/lib/powerpc64le-linux-gnu"
    "z15.clang19|clang++-19 --target=s390x-linux-gnu|-march=z15|qemu-s390x -L /usr/s390x-linux-gnu -cpu max|z13|/usr/lib/s390x-linux-gnu"
    "armv7-a+neon.clang19|clang++-19 --target=arm-linux-gnueabihf|-mfpu=neon|qemu-arm -L /usr/arm-linux-gnueabihf -cpu cortex-a15|neon32|/usr/lib/arm-linux-gnueabihf"
    "armv8-a.clang19|clang++-19 --target=arm-linux-gnueabihf|-march=armv8-a -mfpu=neon-fp-armv8|qemu-arm -L /usr/arm-linux-gnueabihf -cpu max|neon32|/usr/lib/arm-linux-gnueabihf"
    "rv64gcv.clang19|clang++-19 --target=riscv64-linux-gnu|-march=rv64gcv|qemu-riscv64 -L /usr/riscv64-linux-gnu -cpu rv64,v=true,vlen=128|rvv|sources"
    "z196.clang14|clang++-14 --target=s390x-linux-gnu||qemu-s390x -L /usr/s390x-linux-gnu -cpu max|z13|/usr/lib/s390x-linux-gnu"
    "power8.clang14|clang++-14 --target=powerpc64le-linux-gnu||qemu-ppc64le -L /usr/powerpc64le-linux-gnu -cpu power8|vsx|/usr/lib/powerpc64le-linux-gnu"
    "armhf.clang14|clang++-14 --target=arm-linux-gnueabihf||qemu-arm -L /usr/arm-linux-gnueabihf -cpu cortex-a15|neon32|/usr/lib/arm-linux-gnueabihf"
    "armv7-a+neon.clang14|clang++-14 --target=arm-linux-gnueabihf|-mfpu=neon|qemu-arm -L /usr/arm-linux-gnueabihf -cpu cortex-a15|neon32|/usr/lib/arm-linux-gnueabihf"
    "rv64gc.clang14|clang++-14 --target=riscv64-linux-gnu||qemu-riscv64 -L /usr/riscv64-linux-gnu -cpu rv64,v=true,vlen=128|portable|sources"
)

echecs=0
for ligne in "${cibles[@]}"; do
    IFS='|' read -r nom compilation base emulateur attendu gtest <<<"$ligne"
    read -r -a compilateur <<<"$compilation"
    if (($# > 0)) && [[ " $* " != *" $nom "* ]]; then
        continue
    fi
    read -r -a lancer <<<"$emulateur"
    if ! command -v "${compilateur[0]}" >/dev/null ||
        { ((${#lancer[@]} > 0)) && ! command -v "${lancer[0]}" >/dev/null; }; then
        echo "$nom: skipped: ${compilateur[0]} or ${lancer[0]:-} not found"
        continue
    fi
    if [ "$nom" = x86-64-v4 ]; then
        drapeauxCpu=$(grep -m 1 '^flags' /proc/cpuinfo)
        for drapeau in avx512f avx512bw avx512cd avx512dq avx512vl; do
            if ! grep -qw "$drapeau" <<<"$drapeauxCpu"; then
                echo "$nom: skipped: this CPU has no $drapeau, and qemu runs no AVX-512"
                continue 2
            fi
        done
    fi
    mkdir -p "$nom"
    if [ "$gtest" = sources ]; then
        gtest=$travail/gtest-$nom
        if [ ! -f "$gtest/libgtest_main.a" ]; then
            mkdir -p "$gtest"
            racine=/usr/src/googletest/googletest
            for unite in gtest-all gtest_main; do
                "${compilateur[@]}" -std=c++20 -O2 -I "$racine/include" -I "$racine" -c "$racine/src/$unite.cc" \
                    -o "$gtest/$unite.o"
            done
            ar rcs "$gtest/libgtest.a" "$gtest/gtest-all.o"
            ar rcs "$gtest/libgtest_main.a" "$gtest/gtest_main.o"
        fi
    fi
    read -r -a drapeaux <<<"$base"
    construire() { # program, sources...
        local programme=$1
        shift
        "${compilateur[@]}" -std=c++20 -O2 "${drapeaux[@]}" "${avertissements[@]}" -I "$source" "$@" \
            -L "$gtest" -lgtest_main -lgtest -pthread -o "$nom/$programme"
    }
    if ! construire fonction_test "$source/tests/fonction_test.cpp" "$source/fonction.cpp" ||
        ! construire variantes_test "$source/tests/variantes_test.cpp"; then
        echo "$nom: FAILED to build with $compilation $base"
        echecs=$((echecs + 1))
        continue
    fi
    for programme in fonction_test variantes_test; do
        if ! "${lancer[@]}" "$nom/$programme" >"$nom/$programme.txt" 2>&1; then
            grep -E 'Failure|Which is|length|FAILED' "$nom/$programme.txt" | head -n 20
            echo "$nom: FAILED: $programme on ${emulateur:-this CPU}"
            echecs=$((echecs + 1))
            continue 2
        fi
    done
    if ! grep -q "^\[       OK \] SommeTab/Noyau.MatchesAWideReferenceAtEveryLengthAndOffset/$attendu " \
        "$nom/variantes_test.txt"; then
        echo "$nom: FAILED: the $attendu kernel did not run on ${emulateur:-this CPU}"
        echecs=$((echecs + 1))
        continue
    fi
    echo "$nom: $compilation $base: builds, and passes with the $attendu kernel on ${emulateur:-this CPU}"
done
((echecs == 0)) || { echo "$echecs failures"; exit 1; }
