#!/usr/bin/env bash
# Runs the built program as a process and checks the exact bytes it writes and its exit status.
# Usage: somme_test.sh CASE [EMULATOR...] PROGRAM      (exit 0: pass, 1: fail, 77: skipped)
# SOMME_INSTRUMENTE=1 says the build loads sanitizer or coverage runtimes; SOMME_FIN_DE_LIGNE=crlf says the
# target's C runtime ends the lines of standard error with CR LF, as Windows does; SOMME_SYSTEME is the
# target's system, as CMake names it.
set -u
cas=$1
shift
commande=("$@")
somme=${commande[-1]}
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

echec() { echo "FAIL ($cas): $*" >&2; exit 1; }

# Every run is bounded, so a program that waits for input fails instead of hanging.
lancer() { timeout 10 "${commande[@]}" "$@"; }

# Status 0, nothing on standard error, and standard output exactly the one byte "8" (hex 38).
attendreHuit() {
    [ "$1" -eq 0 ] || echec "exit status $1, expected 0"
    [ ! -s "$tmp/err" ] || echec "unexpected standard error: $(cat "$tmp/err")"
    [ "$(od -An -tx1 "$tmp/out" | tr -d ' \n')" = 38 ] ||
        echec "standard output was [$(od -An -c "$tmp/out")], expected the single byte 8"
}

# Status 1 and exactly one line on standard error naming the cause.
attendreErreur() {
    [ "$1" -eq 1 ] || echec "exit status $1, expected 1"
    local fin='\n'
    [ "${SOMME_FIN_DE_LIGNE:-lf}" = lf ] || fin='\r\n'
    printf "somme: write error: %s$fin" "$2" | cmp -s - "$tmp/err" ||
        echec "standard error was [$(cat "$tmp/err")], expected [somme: write error: $2]"
}

case $cas in
sortie)
    # Through a pipe, as in $(somme): a stray line break would show here.
    lancer 2>"$tmp/err" | cat >"$tmp/out"
    attendreHuit "${PIPESTATUS[0]}"
    ;;
arguments)
    lancer --help -v '' 'deux mots' 42 -- - '%d' 2>"$tmp/err" | cat >"$tmp/out"
    attendreHuit "${PIPESTATUS[0]}"
    ;;
entree)
    # A FIFO opened for reading and writing is a pipe whose writer never writes nor closes.
    mkfifo "$tmp/fifo" || exit 1
    exec 3<>"$tmp/fifo"
    lancer <&3 >"$tmp/out" 2>"$tmp/err"
    statut=$?
    [ "$statut" -ne 124 ] || echec "still running after 10 s with an open, silent standard input"
    attendreHuit "$statut"
    ;;
fichier)
    # A regular file, written through the stream's full buffering.
    lancer >"$tmp/out" 2>"$tmp/err"
    attendreHuit $?
    ;;
plein)
    [ -c /dev/full ] || { echo "no /dev/full here" >&2; exit 77; }
    lancer >/dev/full 2>"$tmp/err"
    attendreErreur $? 'No space left on device'
    ;;
sigpipe | sigpipe_ignore)
    # A pipe whose reader has gone before the program writes: a FIFO opened for reading and writing, then
    # for writing, then closed for reading. With SIGPIPE at its default the write kills the program, as it
    # does most Unix programs; with SIGPIPE ignored the write fails and the program says so.
    mkfifo "$tmp/fifo" || exit 1
    exec 3<>"$tmp/fifo" 4>"$tmp/fifo"
    exec 3<&-
    if [ "$cas" = sigpipe ]; then
        [ "${SOMME_SYSTEME:-}" != Windows ] || { echo "Windows has no SIGPIPE" >&2; exit 77; }
        [ "${SOMME_SYSTEME:-}" != WASI ] || { echo "WASI has no signals" >&2; exit 77; }
        env --default-signal=PIPE timeout 10 "${commande[@]}" >&4 2>"$tmp/err"
        statut=$?
        [ "$statut" -eq 141 ] || echec "exit status $statut, expected 141 (killed by SIGPIPE)"
    else
        env --ignore-signal=PIPE timeout 10 "${commande[@]}" >&4 2>"$tmp/err"
        statut=$?
        if [ "${SOMME_SYSTEME:-}" = Windows ]; then
            # Windows has no SIGPIPE either: the write fails, and its C runtime names the cause its own way
            # (wine's, "Invalid argument").
            [ "$statut" -eq 1 ] || echec "exit status $statut, expected 1"
            grep -q '^somme: write error: ' "$tmp/err" ||
                echec "standard error was [$(cat "$tmp/err")], expected [somme: write error: ...]"
        else
            attendreErreur "$statut" 'Broken pipe'
        fi
    fi
    ;;
ferme)
    # node, which runs a WASI program here, opens /dev/null in place of a closed standard stream.
    [ "${SOMME_SYSTEME:-}" != WASI ] || { echo "node opens a closed standard stream as /dev/null" >&2; exit 77; }
    lancer >&- 2>"$tmp/err"
    attendreErreur $? 'Bad file descriptor'
    ;;
bibliotheques)
    # Only the C library (and a shared fonction, where the build makes one): the C++ runtime would multiply
    # the cost of every start. That holds for the program as it ships, not for a build that carries
    # sanitizer or coverage runtimes.
    [ "${SOMME_INSTRUMENTE:-0}" = 0 ] || { echo "an instrumented build loads its runtimes" >&2; exit 77; }
    command -v readelf >/dev/null || { echo "no readelf here" >&2; exit 77; }
    readelf -h "$somme" >/dev/null 2>&1 || { echo "not an ELF program" >&2; exit 77; }
    attendues=$(printf '%s\n' ${SOMME_BIBLIOTHEQUES:-libc.so.6} | sort)
    chargees=$(readelf -d "$somme" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
    [ "$chargees" = "$attendues" ] || echec "loads [$(echo $chargees)], expected only [$(echo $attendues)]"
    ;;
*)
    echo "unknown case: $cas" >&2
    exit 2
    ;;
esac
