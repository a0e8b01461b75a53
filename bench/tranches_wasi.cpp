// sommeTab against the plain loop compiled into the same WebAssembly module (plafond.cpp, built with the
// module's flags, so with SIMD128 where the module has it), timed in alternating slices (comparaison.h)
// under the engine that runs the module: for each length, the median over the rounds of the loop's time
// divided by sommeTab's, which is sommeTab's speed as a multiple of the loop's; and the same for a copy of
// the loop built elsewhere in the module, which is what two identical functions differ by. Every length
// from 1 to 256, then 1 Ki, 4 Ki and 64 Ki, from a 64-byte boundary and from one element past it.
// Usage: somme_tranches_wasi [--fumee]     (--fumee: a few slices, to show that it runs and sums right)
#include "comparaison.h"
#include "fonction.h"
#include "plafond.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

// The loop's copy (CMakeLists.txt).
std::int32_t sommePlafondCopie(const std::int32_t* tableau, std::int32_t nombre) noexcept;

namespace {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t) noexcept;

// NOLINTBEGIN(*-magic-numbers)
constexpr Reglages mesureReelle{.tranche = 20'000, .budget = 30'000'000, .repetitions = 101};
constexpr Reglages fumee{.tranche = 1'000, .budget = 1'000'000, .repetitions = 3};
// NOLINTEND(*-magic-numbers)

// Each function is reached through a volatile pointer and each sum lands in a volatile: the compiler can
// neither inline a call, nor fold two calls on the same array into one, nor move them out of the timing.
std::uint32_t volatile puits = 0; // NOLINT(*-avoid-non-const-global-variables)

Chronometre chronometre(Somme const volatile& somme, const std::int32_t* tableau, std::int32_t nombre)
{
    return [&somme, tableau, nombre](std::size_t appels) {
        const auto debut = std::chrono::steady_clock::now();
        for (std::size_t appel = 0; appel < appels; ++appel) {
            puits = puits + static_cast<std::uint32_t>(somme(tableau, nombre));
        }
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count();
    };
}

} // namespace

int main(int argc, char** argv)
{
    const Reglages reglages = argc > 1 && std::strcmp(argv[1], "--fumee") == 0 ? fumee : mesureReelle;

    std::vector<std::int32_t> longueurs;
    for (std::int32_t longueur = 1; longueur <= 256; ++longueur) {
        longueurs.push_back(longueur);
    }
    longueurs.insert(longueurs.end(), {1024, 4096, 65536});

    constexpr std::size_t alignement = 64;
    std::vector<std::int32_t> donnees(65536 + 2 * alignement);
    std::mt19937 alea(20270102);
    for (std::int32_t& valeur : donnees) {
        valeur = static_cast<std::int32_t>(alea());
    }
    // NOLINTNEXTLINE(*-reinterpret-cast): the address as a number, to find a 64-byte boundary in the data.
    const auto adresse = reinterpret_cast<std::uintptr_t>(donnees.data());
    std::int32_t* const aligne =
        donnees.data() + (alignement - adresse % alignement) % alignement / sizeof(std::int32_t);

    Somme const volatile sommeTabAppelee = sommeTab;
    Somme const volatile boucleAppelee = sommePlafond;
    Somme const volatile copieAppelee = sommePlafondCopie;
    // The engine compiles a function again, optimised, once it has run a while: every function runs first at
    // every length, so that the timing finds them all in their last form.
    for (int tour = 0; tour < (reglages.repetitions > fumee.repetitions ? 200 : 1); ++tour) {
        for (const std::int32_t longueur : longueurs) {
            puits = puits + static_cast<std::uint32_t>(sommeTabAppelee(aligne, longueur));
            puits = puits + static_cast<std::uint32_t>(boucleAppelee(aligne, longueur));
            puits = puits + static_cast<std::uint32_t>(copieAppelee(aligne, longueur));
        }
    }
    std::printf(
        "| Elements | sommeTab, from a 64-byte boundary | one element past it | the loop's copy, from "
        "the boundary | one element past it |\n|---:|---:|---:|---:|---:|\n");
    double pire = 1e9;
    std::int32_t longueurDuPire = 0;
    double aSoixanteQuatreKi = 0;
    double copieLaPlusBasse = 1e9;
    double copieLaPlusHaute = 0;
    for (const std::int32_t longueur : longueurs) {
        std::array<double, 2> rapports{};
        std::array<double, 2> rapportsDeLaCopie{};
        for (std::size_t depart = 0; depart < 2; ++depart) {
            const std::int32_t* const tableau = aligne + depart;
            if (sommeTabAppelee(tableau, longueur) != boucleAppelee(tableau, longueur)) {
                std::fprintf(stderr, "somme_tranches_wasi: sommeTab and the loop differ at %d elements\n",
                             static_cast<int>(longueur));
                return 1;
            }
            // The loop first: each ratio is its time over the other's, the other's speed as a multiple of
            // its.
            const std::array<Chronometre, 3> chronometres{chronometre(boucleAppelee, tableau, longueur),
                                                          chronometre(sommeTabAppelee, tableau, longueur),
                                                          chronometre(copieAppelee, tableau, longueur)};
            const Mesures mesures = comparer(chronometres, reglages);
            rapports.at(depart) = mesures.ratio[1];
            rapportsDeLaCopie.at(depart) = mesures.ratio[2];
        }
        std::printf("| %d | %.2f | %.2f | %.2f | %.2f |\n", static_cast<int>(longueur), rapports[0],
                    rapports[1], rapportsDeLaCopie[0], rapportsDeLaCopie[1]);
        if (longueur <= 256 && std::min(rapports[0], rapports[1]) < pire) {
            pire = std::min(rapports[0], rapports[1]);
            longueurDuPire = longueur;
        }
        if (longueur == 65536) {
            aSoixanteQuatreKi = std::min(rapports[0], rapports[1]);
        }
        copieLaPlusBasse = std::min({copieLaPlusBasse, rapportsDeLaCopie[0], rapportsDeLaCopie[1]});
        copieLaPlusHaute = std::max({copieLaPlusHaute, rapportsDeLaCopie[0], rapportsDeLaCopie[1]});
    }
    std::printf(
        "\nsommeTab's speed over the loop's: lowest from 1 to 256, %.2f (%d elements); at 64 Ki, %.2f. "
        "The loop's copy: %.2f to %.2f\n",
        pire, static_cast<int>(longueurDuPire), aSoixanteQuatreKi, copieLaPlusBasse, copieLaPlusHaute);
    return 0;
}
