#!/bin/sh
# Runs a Windows program under wine, quietly: in the prefix that WINEPREFIX names (wine's default
# otherwise), prepared once, since a brand-new prefix announces itself on standard error, and with a
# wineserver that stays up between runs until `wineserver -k` stops it.
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
WINEPREFIX=${WINEPREFIX:-$HOME/.wine}
export WINEPREFIX
mkdir -p "$WINEPREFIX" || exit 1
# The server and the prefix's services are started first, away from this program's streams: started with
# the program, the services would inherit its standard error and keep it open after it ends, and whoever
# reads it would wait for them. If the server already runs, this does nothing.
if wineserver --persistent </dev/null >/dev/null 2>&1 && [ -f "$WINEPREFIX/.pret" ]; then
    wineboot </dev/null >/dev/null 2>&1
fi
# wineserver writes the registry out only when it stops, so a mark of our own says the prefix is ready. The
# lock is not handed down to the prefix's services, which live on after wineboot.
if [ ! -f "$WINEPREFIX/.pret" ]; then
    flock --close "$WINEPREFIX/.verrou" \
        sh -c '[ -f "$WINEPREFIX/.pret" ] || { wineboot --init && touch "$WINEPREFIX/.pret"; }' \
        </dev/null >/dev/null 2>&1 || exit 1
fi
exec wine "$@"
