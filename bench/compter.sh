#!/usr/bin/env bash
# Guest instructions per call of sommeTab and of the plain loop built with -O3 and with -O2, under qemu-user,
# for each emulated CPU of each target: under an emulator time means nothing, but the count of instructions
# is exact. fonction is built as Debian builds a CMake package (CMAKE_BUILD_TYPE=None, -O2 and its hardening
# flags, or COMPTE_FLAGS); bench/compteur_qemu.c, built for this machine, counts. Each figure is the count
# of one call less that of a call, made the same way in the same binary, of a function that does nothing,
# from one element past a 64-byte boundary: so length 0 shows what every call pays.
# With --noyaux, every kernel that each CPU runs is counted too, forced, from 16 elements to 64 Ki: where a
# kernel for long arrays should take over is where its count falls below the other's.
# With --clang, every target is built by clang++-19 (CLANG_CXX) instead of its GNU cross compiler: the plain
# loop then comes from the same clang.
# Usage: bench/compter.sh [aarch64|s390x|i686|ppc64le|armhf|riscv64]... [--toutes] [--noyaux] [--clang]
#        (default every target, every target but i686 with --clang; --toutes: every length to 257)
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD
drapeaux=${COMPTE_FLAGS:--g -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2}
cibles=()
toutes=0
programme=somme_compte
clang=
for argument in "$@"; do
    case $argument in
    aarch64 | s390x | i686 | ppc64le | armhf | riscv64) cibles+=("$argument") ;;
    --toutes) toutes=1 ;;
    --noyaux) programme=somme_compte_noyaux ;;
    --clang) clang=${CLANG_CXX:-clang++-19} ;;
    *) echo "compter.sh: unknown argument '$argument'" >&2; exit 2 ;;
    esac
done
if ((${#cibles[@]} == 0)); then
    cibles=(aarch64 s390x ppc64le armhf riscv64)
    [ -n "$clang" ] || cibles+=(i686)
fi

greffon=build/compte/compteur_qemu.so
mkdir -p build/compte
cc -O2 -shared -fPIC -Wall -Wextra -Werror bench/compteur_qemu.c -o "$greffon"

for cible in "${cibles[@]}"; do
    # Each target's toolchain, its qemu, its system call that marks the stretches (getppid), and the CPUs
    # that change which kernel runs or how wide its vectors are.
    case $cible in
    aarch64)
        triplet=aarch64-linux-gnu qemu=aarch64 marque=173
        processeurs=("cortex-a72" "max,sve=off" "max,sve128=on" "max,sve256=on" "max,sve512=on"
            "max,sve2048=on,sve-default-vector-length=256")
        ;;
    s390x)
        triplet=s390x-linux-gnu qemu=s390x marque=64
        processeurs=("qemu,vx=off,vxeh=off" "max")
        ;;
    i686)
        triplet=i686-linux-gnu qemu=i386 marque=64
        processeurs=("pentium2" "pentium3" "Conroe" "Haswell" "max")
        ;;
    ppc64le)
        triplet=powerpc64le-linux-gnu qemu=ppc64le marque=64
        processeurs=("power8" "power9" "power10")
        ;;
    armhf)
        triplet=arm-linux-gnueabihf qemu=arm marque=64
        processeurs=("cortex-r5f" "cortex-a9" "cortex-a15")
        ;;
    riscv64)
        triplet=riscv64-linux-gnu qemu=riscv64 marque=173
        processeurs=("rv64" "rv64,v=true,vlen=128" "rv64,v=true,vlen=256" "rv64,v=true,vlen=512"
            "rv64,v=true,vlen=1024" "rv64,v=true,vlen=128,rvv_ta_all_1s=true,rvv_ma_all_1s=true"
            "rv64,v=true,vlen=512,rvv_ta_all_1s=true,rvv_ma_all_1s=true")
        ;;
    esac
    construction=build/compte/$cible
    chaine=$racine/cmake/toolchains/$triplet.cmake
    compilateurs=()
    if [ -n "$clang" ]; then
        construction=$construction-clang
        chaine=$racine/cmake/toolchains/$triplet-clang.cmake
        [ -f "$chaine" ] || { echo "compter.sh: no clang toolchain file for $cible" >&2; exit 2; }
        compilateurs=(-DCMAKE_CXX_COMPILER="$clang" -DCMAKE_C_COMPILER="${clang/clang++/clang}")
        # Debian 12's GNU linker for riscv64 crashes on clang 19's objects built with -g; LLVM's does not.
        if [ "$cible" = riscv64 ]; then
            compilateurs+=(-DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld${clang#clang++}")
        fi
    fi
    cmake -S . -B "$construction" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" "${compilateurs[@]}" \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$drapeaux" -DBUILD_TESTING=OFF \
        -DFONCTION_BUILD_BENCHMARKS=ON >/dev/null
    sortie=$(cmake --build "$construction" --target "$programme" 2>&1) || { printf '%s\n' "$sortie" >&2; exit 1; }
    for processeur in "${processeurs[@]}"; do
        journal=$construction/compte.$processeur.log
        noms=$("qemu-$qemu" -L "/usr/$triplet" -cpu "$processeur" -d plugin -D "$journal" \
            -plugin "$greffon,marque=$marque" "$construction/bench/$programme")
        echo "## $cible, -cpu $processeur, ${clang:-g++}, $drapeaux"
        echo
        if [ "$programme" = somme_compte_noyaux ]; then
            awk '
                NR == FNR { if ($1 == "instructions") { comptes[++n] = $2 } ; next }
                $1 == "temoin" { next }
                {
                    i++
                    par = (comptes[2 * i] - comptes[2 * i - 1]) / $3
                    if ($1 == "rien") { rien[$2] = par; next }
                    if (!($1 in vus)) { vus[$1] = 1; noms[++f] = $1 }
                    net[$1, $2] = par - rien[$2]
                }
                END {
                    entete = "| Elements |"; regle = "|---:|"
                    for (k = 1; k <= f; k++) { entete = entete " " noms[k] " |"; regle = regle "---:|" }
                    print entete; print regle
                    split("16 17 32 64 100 128 192 256 257 320 384 512 768 1024 65536", lignes, " ")
                    for (j = 1; j in lignes; j++) {
                        l = lignes[j]; ligne = "| " l " |"
                        for (k = 1; k <= f; k++) ligne = ligne sprintf(" %.1f |", net[noms[k], l])
                        print ligne
                    }
                    print ""
                }' "$journal" - <<<"$noms"
            continue
        fi
        echo "| Elements | sommeTab | loop, -O3 | loop, -O2 | sommeTab / loop -O3 | sommeTab / loop -O2 |"
        echo "|---:|---:|---:|---:|---:|---:|"
        awk -v toutes="$toutes" '
            NR == FNR { if ($1 == "instructions") { comptes[++n] = $2 } ; next }
            $1 == "temoin" { next }
            {
                i++
                par = (comptes[2 * i] - comptes[2 * i - 1]) / $3
                if ($1 == "rien") { rien[$2] = par; next }
                net[$1, $2] = par - rien[$2]
                longueurs[$2] = 1
            }
            function rapport(boucle, l) {
                return net[boucle, l] > 0 ? sprintf("%.2f", net["sommeTab", l] / net[boucle, l]) : "-"
            }
            END {
                split("0 1 2 3 4 7 8 9 15 16 17 24 31 32 33 63 64 100 128 255 256 257 65536", lignes, " ")
                pire = 0; pireO2 = 0
                for (l in longueurs) {
                    if (l < 1 || l > 256) continue
                    r = net["sommeTab", l] / net["boucle", l]
                    if (r > pire) { pire = r; pireL = l }
                    r = net["sommeTab", l] / net["boucleO2", l]
                    if (r > pireO2) { pireO2 = r; pireO2L = l }
                }
                if (toutes) { for (l = 0; l <= 257; l++) lignes[l + 1] = l; lignes[259] = 65536 }
                for (k = 1; k in lignes; k++) {
                    l = lignes[k]
                    printf "| %d | %.2f | %.2f | %.2f | %s | %s |\n", l, net["sommeTab", l], net["boucle", l],
                        net["boucleO2", l], rapport("boucle", l), rapport("boucleO2", l)
                }
                printf "\nFixed cost, at length 0: sommeTab %.2f, loop -O3 %.2f, loop -O2 %.2f. Per element at 65536: sommeTab %.3f, loop -O3 %.3f, loop -O2 %.3f. Highest ratio from 1 to 256: %.2f against -O3 (%d elements), %.2f against -O2 (%d elements)\n\n",
                    net["sommeTab", 0], net["boucle", 0], net["boucleO2", 0],
                    net["sommeTab", 65536] / 65536, net["boucle", 65536] / 65536, net["boucleO2", 65536] / 65536,
                    pire, pireL, pireO2, pireO2L
            }' "$journal" - <<<"$noms"
    done
done
