// Instructions per call, counted under an emulator (where time means nothing) by bench/compteur_qemu.c:
// sommeTab beside the plain loop (plafond.cpp) built with -O3, at every length from 1 to 256 and at 64 Ki,
// from one element past a 64-byte boundary. Each measured stretch is bracketed by a getppid call, which the
// counter marks; bench/compter.sh runs this, subtracts the stretches of a count of 0 and prints the table.
//
// Usage: somme_compte     (prints the stretches' names in the order it measures them)
#include "fonction.h"
#include "plafond.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t) noexcept;

// Calls per stretch: the count of one call is the stretch's count over this, less that of a count of 0.
constexpr int appels = 64;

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

    const std::array<std::pair<const char*, Somme>, 2> fonctions{
        {{"sommeTab", sommeTab}, {"boucle", sommePlafond}}};
    std::vector<std::int32_t> longueurs;
    for (std::int32_t nombre = 0; nombre <= 256; ++nombre) {
        longueurs.push_back(nombre);
    }
    longueurs.push_back(static_cast<std::int32_t>(longueurMax));
    std::int32_t temoin = 0;
    for (const auto& [nom, somme] : fonctions) {
        const Somme volatile appelee = somme;
        for (const std::int32_t nombre : longueurs) {
            temoin += mesurer(appelee, tableau, nombre);
            std::printf("%s %d %d\n", nom, nombre, appels);
        }
    }
    // What was summed, so that none of it is dead.
    std::printf("temoin %d\n", temoin);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
