// Instructions per call, counted under an emulator (where time means nothing) by bench/compteur_qemu.c:
// sommeTab beside the plain loop (plafond.cpp) built with -O3 and with -O2, at every length from 0 to 256
// and at 64 Ki, from one element past a 64-byte boundary, and a function that does nothing, called the same
// way. Each measured stretch is bracketed by a getppid call, which the counter marks; bench/compter.sh runs
// this, subtracts the stretch of the function that does nothing at the same length and prints the table. So
// a cost that every call pays, even of no element, shows at length 0. (The layout of another binary, and
// the C library's start-up, which reads argv[0], would not cancel out.)
// Built as somme_compte_noyaux (FONCTION_COMPTE_NOYAUX), it compiles fonction.cpp itself, through
// tests/variantes.h, and counts every kernel that the CPU runs, forced, beside the others.
//
// Usage: somme_compte     (prints the stretches' names in the order it measures them)
#ifdef FONCTION_COMPTE_NOYAUX
#include "../tests/variantes.h"
#else
#include "fonction.h"
#endif
#include "plafond.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The same loop as sommePlafond, built with -O2.
std::int32_t sommePlafondO2(const std::int32_t* tableau, std::int32_t nombre) noexcept;

namespace {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t);

// Calls per stretch: the count of one call is the stretch's count over this, less that of the function that
// does nothing.
constexpr int appels = 64;

// What every call costs the caller, whatever it calls: the stretch of this is subtracted from the others.
// Out of line, and reached only through the same volatile pointer as they are.
[[gnu::noinline]] std::int32_t rien(const std::int32_t* /*tableau*/, std::int32_t /*nombre*/) noexcept
{
    return 0;
}

// The pointer goes through a volatile, so that the compiler neither inlines the function nor folds calls.
std::int32_t mesurer(Somme const volatile& somme, const std::int32_t* tableau, std::int32_t nombre)
{
    std::int32_t total = 0;
    getppid();
    for (int appel = 0; appel < appels; ++appel) {
        total += somme(tableau, nombre);
    }
    getppid();
    return total;
}

} // namespace

int main()
{
    constexpr std::size_t longueurMax = std::size_t{64} * 1024;
    constexpr std::size_t ligne = 64 / sizeof(std::int32_t);
    std::vector<std::int32_t> valeurs(longueurMax + 2 * ligne);
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        valeurs[i] = static_cast<std::int32_t>(i % 7) - 3;
    }
    // NOLINTNEXTLINE(*-reinterpret-cast): the address, to start one element past a 64-byte boundary.
    const auto adresse = reinterpret_cast<std::uintptr_t>(valeurs.data());
    const std::int32_t* const tableau = valeurs.data() + (64 - adresse % 64) % 64 / sizeof(std::int32_t) + 1;

    std::vector<std::pair<std::string, Somme>> fonctions{
        {"rien", rien}, {"sommeTab", sommeTab}, {"boucle", sommePlafond}, {"boucleO2", sommePlafondO2}};
#ifdef FONCTION_COMPTE_NOYAUX
    for (const variantes::Variante& variante : variantes::toutes()) {
        if (variante.disponible) {
            fonctions.emplace_back(std::string("noyau:") + variante.nom, variante.somme);
        }
    }
#endif
    std::vector<std::int32_t> longueurs;
    // Every length to one past 256, past every threshold of a kernel for long arrays, then a few longer ones,
    // where such a kernel may take over.
    for (std::int32_t nombre = 0; nombre <= 257; ++nombre) {
        longueurs.push_back(nombre);
    }
    for (const std::int32_t nombre : {320, 384, 512, 768, 1024}) {
        longueurs.push_back(nombre);
    }
    longueurs.push_back(static_cast<std::int32_t>(longueurMax));
    // The first long array asks, once a process, which kernel the CPU runs: a call of each function before
    // the counts keeps that out of them.
    std::int32_t temoin = 0;
    for (const auto& [nom, somme] : fonctions) {
        temoin += somme(tableau, static_cast<std::int32_t>(longueurMax));
    }
    for (const auto& [nom, somme] : fonctions) {
        const Somme volatile appelee = somme;
        for (const std::int32_t nombre : longueurs) {
            temoin += mesurer(appelee, tableau, nombre);
            std::printf("%s %d %d\n", nom.c_str(), nombre, appels);
        }
    }
    // What was summed, so that none of it is dead.
    std::printf("temoin %d\n", temoin);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
