#!/usr/bin/env python3
"""Reads the object code of fonction.cpp, built at each optimisation level, and checks that no function
returns with the upper halves of the vector registers in use: every path from an instruction that touches a
YMM or ZMM register to a return passes a vzeroupper, or a call to a function that clears them on every path.

No run can show this on every CPU: some report the upper halves as unused whenever they hold zeros, so the
object code is read instead, with objdump, as a control-flow graph of each function.

Usage: moities_hautes.py OBJDUMP COMPILER SOURCE WORK_DIR LEVEL...
"""
import re
import subprocess
import sys
from pathlib import Path

ENTETE = re.compile(r"^([0-9a-f]+) <(.+)>:$")
INSTRUCTION = re.compile(r"^\s+([0-9a-f]+):\s+(\S+)\s*(.*)$")
RELOCATION = re.compile(r"^\s+[0-9a-f]+:\s+R_X86_64_\S+\s+([^+\-\s]+)")
CIBLE = re.compile(r"^(?:0x)?([0-9a-f]+) <([^+>]+)(\+0x[0-9a-f]+)?>")
LARGE = re.compile(r"%[yz]mm\d+")


class Fonction:
    def __init__(self, nom, debut):
        self.nom = nom
        self.debut = debut
        self.instructions = []  # [adresse, mnémonique, opérandes, symbole relogé]


def lire(objdump, objet):
    texte = subprocess.run([objdump, "-dr", "--no-show-raw-insn", "-M", "att", str(objet)], check=True,
                           capture_output=True, text=True).stdout
    fonctions = {}
    courante = None
    for ligne in texte.splitlines():
        if m := ENTETE.match(ligne):
            courante = Fonction(m.group(2), int(m.group(1), 16))
            fonctions[courante.nom] = courante
        elif courante is not None and (m := RELOCATION.match(ligne)):
            if courante.instructions:
                courante.instructions[-1][3] = m.group(1)
        elif courante is not None and (m := INSTRUCTION.match(ligne)):
            courante.instructions.append([int(m.group(1), 16), m.group(2), m.group(3), None])
    return fonctions


def cible(instruction):
    """The address and function that a direct jump or call names, or None for an indirect one."""
    _, _, operandes, reloge = instruction
    if reloge is not None:
        return None, reloge
    if m := CIBLE.match(operandes):
        return int(m.group(1), 16), m.group(2)
    return None, None


class Analyse:
    def __init__(self, fonctions):
        self.fonctions = fonctions
        self.resumes = {}
        self.fautes = []

    def sortie(self, nom, salie):
        """Whether the upper halves may be in use when `nom` returns, entered in that state."""
        cle = (nom, salie)
        if cle not in self.resumes:
            self.resumes[cle] = True  # a cycle: assume the worst
            self.resumes[cle] = self.parcourir(self.fonctions[nom], salie)
        return self.resumes[cle]

    def apres(self, instruction, salie):
        _, cible_nom = cible(instruction)
        if cible_nom in self.fonctions:
            return self.sortie(cible_nom, salie)
        return salie  # outside the object: the C library, a sanitizer's runtime, none of which use them

    def parcourir(self, fonction, salie_a_l_entree):
        instructions = fonction.instructions
        index = {instruction[0]: i for i, instruction in enumerate(instructions)}
        vues = {}
        a_voir = [(0, salie_a_l_entree)]
        salie_en_sortie = False
        while a_voir:
            i, salie = a_voir.pop()
            if i >= len(instructions) or vues.get(i) in (salie, True):
                continue
            vues[i] = salie or vues.get(i, False)
            instruction = instructions[i]
            adresse, mnemonique, operandes, _ = instruction
            if mnemonique == "vzeroupper" or mnemonique == "vzeroall":
                salie = False
            elif LARGE.search(operandes):
                salie = True
            if mnemonique.startswith("ret"):
                if salie and not salie_a_l_entree:
                    self.fautes.append(f"{fonction.nom}: returns at {adresse:x} with them in use")
                salie_en_sortie |= salie
                continue
            if mnemonique.startswith("call"):
                salie = self.apres(instruction, salie)
                a_voir.append((i + 1, salie))
                continue
            if mnemonique.startswith("j"):
                vers, nom = cible(instruction)
                interne = nom == fonction.nom and vers in index
                if interne:
                    a_voir.append((index[vers], salie))
                else:
                    # A tail call: the function returns the way the one it jumps to does.
                    if nom is None:
                        self.fautes.append(f"{fonction.nom}: an indirect jump at {adresse:x}, not followed")
                    salie_fin = self.apres(instruction, salie) if nom is not None else salie
                    if salie_fin and not salie_a_l_entree:
                        self.fautes.append(f"{fonction.nom}: jumps out at {adresse:x} with them in use")
                    salie_en_sortie |= salie_fin
                if not mnemonique.startswith("jmp"):
                    a_voir.append((i + 1, salie))
                continue
            if mnemonique in ("ud2", "hlt"):
                continue
            a_voir.append((i + 1, salie))
        return salie_en_sortie


def main():
    objdump, compilateur, source, travail, *niveaux = sys.argv[1:]
    travail = Path(travail)
    travail.mkdir(parents=True, exist_ok=True)
    echecs = 0
    for niveau in niveaux:
        objet = travail / f"fonction{niveau}.o"
        subprocess.run([compilateur, "-std=c++20", niveau, "-c", source, "-o", str(objet)], check=True)
        fonctions = lire(objdump, objet)
        analyse = Analyse(fonctions)
        larges = [nom for nom, f in fonctions.items() if any(LARGE.search(i[2]) for i in f.instructions)]
        for nom in fonctions:
            analyse.sortie(nom, False)
        fautes = sorted(set(analyse.fautes))
        etat = "FAILED" if fautes or not larges else "ok"
        print(f"{niveau}: {etat}: {len(larges)} of {len(fonctions)} functions use YMM or ZMM registers")
        for faute in fautes:
            print(f"  {faute}")
        if not larges:
            print("  no function uses them: the wide kernels are missing")
        echecs += etat != "ok"
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
