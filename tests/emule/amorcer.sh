#!/usr/bin/env bash
# Boots Debian's cloud kernel in Bochs, emulating a Skylake-X (AVX-512F/CD/BW/DQ/VL), with the given static
# test programs in the initramfs, and judges the run from the serial log: every kernel of sommeTab, the
# AVX-512 one first of all, must have run its cases and passed. A guest without AVX-512 fails the run.
# Usage: amorcer.sh FOLDER INIT TEST...     (exit 0: pass, 1: fail)
set -euo pipefail
dossier=$1
init=$2
shift 2
echec() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$dossier/noyau"
cd "$dossier"

# The kernel is whatever linux-image-cloud-amd64 depends on today, fetched once and kept here.
paquet=$(apt-cache depends linux-image-cloud-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-.*\)/\1/p' |
    head -n 1) || true
[ -n "$paquet" ] || echec "no linux-image-cloud-amd64 in apt's lists (run apt-get update)"
if ! ls noyau/"${paquet}"_*.deb >/dev/null 2>&1; then
    (cd noyau && apt-get download "$paquet" >/dev/null) || echec "could not download $paquet"
fi
deb=$(ls noyau/"${paquet}"_*.deb | head -n 1)
rm -rf noyau/contenu
dpkg-deb -x "$deb" noyau/contenu
vmlinuz=$(ls noyau/contenu/boot/vmlinuz-* | head -n 1)
echo "booting $(basename "$deb")"

# The initramfs: the init, the tests, and an empty /dev that the init mounts devtmpfs on.
rm -rf racine iso && mkdir -p racine/essais racine/dev iso/isolinux
cp "$init" racine/init
cp "$@" racine/essais/
(cd racine && find . | cpio -o -H newc -R 0:0 --quiet) >iso/initrd.img
cp "$vmlinuz" iso/vmlinuz
cp /usr/lib/ISOLINUX/isolinux.bin /usr/lib/syslinux/modules/bios/ldlinux.c32 iso/isolinux/
# Without clearcpuid=xsaves,xsavec, Linux finds Bochs's compacted XSAVE size wrong and turns XSAVE off, and
# AVX and AVX-512 with it; cryptomgr.notests saves a quarter of a minute.
cat >iso/isolinux/isolinux.cfg <<'FIN'
DEFAULT linux
LABEL linux
  KERNEL /vmlinuz
  INITRD /initrd.img
  APPEND console=ttyS0 quiet mitigations=off nosmp clearcpuid=xsaves,xsavec cryptomgr.notests
FIN
genisoimage -quiet -o amorce.iso -b isolinux/isolinux.bin -c isolinux/boot.cat -no-emul-boot \
    -boot-load-size 4 -boot-info-table -R iso

cat >bochsrc <<'FIN'
megs: 512
cpu: model=corei7_skylake_x, ips=50000000
clock: sync=none
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file=/usr/share/vgabios/vgabios.bin
ata0-master: type=cdrom, path=amorce.iso, status=inserted
boot: cdrom
com1: enabled=1, mode=file, dev=serie.log
display_library: term
log: bochs.log
FIN
# The debugger is built in: "c" lets the machine run without a prompt. Bochs ignores SIGTERM, and its status
# means nothing (1 on a clean power-off): the serial log alone tells.
echo c >continuer
rm -f serie.log
debut=$SECONDS
TERM=xterm timeout -s KILL 600 bochs -q -f bochsrc -rc continuer </dev/null >bochs.ecran 2>&1 || true
echo "Bochs ran for $((SECONDS - debut)) s"
[ -f serie.log ] || echec "Bochs wrote no serial log (see $dossier/bochs.log)"
journal=$(tr -d '\r' <serie.log)
printf '%s\n' "$journal" | grep -E '^emule:|^\[ *(OK|FAILED|SKIPPED|PASSED) *\]|Failure|Expected|Which is|length' || true

grep -q '^emule: cpu avx2=1 avx512f=1$' <<<"$journal" || echec "the emulated CPU has no AVX-512"
for noyau in portable sse2 avx2 avx512f; do
    for essai in MatchesAWideReferenceAtEveryLengthAndOffset ReadsNothingOutsideItsArrayAtThePageEdges; do
        grep -qF "[       OK ] SommeTab/Noyau.$essai/$noyau " <<<"$journal" ||
            echec "the $noyau kernel did not pass $essai"
    done
done
for programme in "$@"; do
    grep -qx "emule: /essais/$(basename "$programme") exited with status 0" <<<"$journal" ||
        echec "$(basename "$programme") did not pass"
done
! grep -qE '^\[ *(FAILED|SKIPPED) *\]' <<<"$journal" || echec "a test failed or was skipped"
grep -qx 'emule: end' <<<"$journal" || echec "the run did not end"
echo "every kernel passed under emulation"
