#!/usr/bin/env bash
# Guest instructions per call of sommeTab and of the plain loop built with -O3, under qemu-user, for each
# emulated CPU of each target: under an emulator time means nothing, but the count of instructions is
# exact. fonction is built as Debian builds a CMake package (CMAKE_BUILD_TYPE=None, -O2 and its hardening
# flags, or COMPTE_FLAGS); bench/compteur_qemu.c, built for this machine, counts. Each figure is the count
# of one call less that of a call, made the same way in the same binary, of a function that does nothing,
# from one element past a 64-byte boundary: so length 0 shows what every call pays.
# With --noyaux, every kernel that each CPU runs is counted too, forced, from 16 elements to 64 Ki: where a
# kernel for long arrays should take over is where its count falls below the other's.
# Usage: bench/compter.sh [aarch64|s390x]... [--toutes] [--noyaux]
#        (default both targets; --toutes: every length to 257)
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD
drapeaux=${COMPTE_FLAGS:--g -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2}
cibles=()
toutes=0
programme=somme_compte
for argument in "$@"; do
    case $argument in
    aarch64 | s390x) cibles+=("$argument") ;;
    --toutes) toutes=1 ;;
    --noyaux) programme=somme_compte_noyaux ;;
    *) echo "compter.sh: unknown argument '$argument'" >&2; exit 2 ;;
    esac
done
((${#cibles[@]} > 0)) || cibles=(aarch64 s390x)

greffon=build/compte/compteur_qemu.so
mkdir -p build/compte
cc -O2 -shared -fPIC -Wall -Wextra -Werror bench/compteur_qemu.c -o "$greffon"

for cible in "${cibles[@]}"; do
    construction=build/compte/$cible
    cmake -S . -B "$construction" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/toolchains/$cible-linux-gnu.cmake" \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$drapeaux" -DBUILD_TESTING=OFF \
        -DFONCTION_BUILD_BENCHMARKS=ON >/dev/null
    sortie=$(cmake --build "$construction" --target "$programme" 2>&1) || { printf '%s\n' "$sortie" >&2; exit 1; }
    # The system call that marks the stretches: getppid.
    case $cible in
    aarch64)
        marque=173
        processeurs=("cortex-a72" "max,sve=off" "max,sve128=on" "max,sve256=on" "max,sve512=on"
            "max,sve2048=on,sve-default-vector-length=256")
        ;;
    s390x)
        marque=64
        processeurs=("qemu,vx=off,vxeh=off" "max")
        ;;
    esac
    for processeur in "${processeurs[@]}"; do
        journal=$construction/compte.$processeur.log
        noms=$("qemu-$cible" -L "/usr/$cible-linux-gnu" -cpu "$processeur" -d plugin -D "$journal" \
            -plugin "$greffon,marque=$marque" "$construction/bench/$programme")
        echo "## $cible, -cpu $processeur, $drapeaux"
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
        echo "| Elements | sommeTab | loop, -O3 | sommeTab / loop |"
        echo "|---:|---:|---:|---:|"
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
            END {
                split("0 1 2 3 4 7 8 9 15 16 17 24 31 32 33 63 64 100 128 255 256 257 65536", lignes, " ")
                pire = 0
                for (l in longueurs) {
                    r = net["boucle", l] > 0 ? net["sommeTab", l] / net["boucle", l] : 0
                    if (l >= 1 && l <= 256 && r > pire) { pire = r; pireL = l }
                }
                if (toutes) { for (l = 0; l <= 257; l++) lignes[l + 1] = l; lignes[259] = 65536 }
                for (k = 1; k in lignes; k++) {
                    l = lignes[k]
                    rapport = net["boucle", l] > 0 ? sprintf("%.2f", net["sommeTab", l] / net["boucle", l]) : "-"
                    printf "| %d | %.2f | %.2f | %s |\n", l, net["sommeTab", l], net["boucle", l], rapport
                }
                printf "\nFixed cost, at length 0: sommeTab %.2f, loop %.2f. Per element at 65536: sommeTab %.3f, loop %.3f. Highest ratio from 1 to 256: %.2f (%d elements)\n\n",
                    net["sommeTab", 0], net["boucle", 0], net["sommeTab", 65536] / 65536, net["boucle", 65536] / 65536, pire, pireL
            }' "$journal" - <<<"$noms"
    done
done
