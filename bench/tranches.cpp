// Ratios of two functions' times on a shared machine, whose speed drifts from one second to the next:
// each function is timed for a slice of about 20 µs of calls, in turn, a few hundred times, the first one
// switching every time, and the figure is the median of the slice-by-slice ratios. A drift slower than a
// slice cancels out of each ratio, which separate runs cannot do.
//
// Usage: somme_tranches [courts|bord|longs|courbe]... [--toutes] [--fumee]
//   courts  short arrays, sommeTab against the loop built for this CPU, every length from 1 to 256
//   bord    sommeTab on an array that ends where an unmapped page begins, against the same array 64 bytes
//           earlier
//   longs   throughput from 1 Ki to 64 Mi elements, against std::accumulate and the loop for this CPU
//   courbe  time per call from 1 element to 64 Mi, as CSV, for bench/tracer.py
//   --toutes  every length in courts, not only the table's
//   --fumee   a few slices of each case, to check that every one runs
// With no section, the first three.
#include "donnees.h"
#include "fonction.h"
#include "plafond.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

namespace {

struct Reglages {
    double tranche;          // nanoseconds of calls per slice
    double budget;           // nanoseconds at most per comparison, for the arrays of one call per slice
    std::size_t repetitions; // slices of each function, at most
};

// NOLINTBEGIN(*-magic-numbers)
constexpr Reglages mesureReelle{.tranche = 20'000, .budget = 600'000'000, .repetitions = 301};
constexpr Reglages fumee{.tranche = 1'000, .budget = 1'000'000, .repetitions = 3};
// NOLINTEND(*-magic-numbers)

// Set once from the command line, before any measurement.
Reglages reglages = mesureReelle; // NOLINT(*-avoid-non-const-global-variables)

const auto sommeTabExterne = [](const std::int32_t* tableau, std::int32_t nombre) {
    return sommeTab(tableau, nombre);
};
// What a caller would write instead; inlined, as it would be.
const auto accumuler = [](const std::int32_t* tableau, std::int32_t nombre) {
    return std::accumulate(tableau, tableau + nombre, std::int32_t{0});
};
const auto plafond = [](const std::int32_t* tableau, std::int32_t nombre) {
    return sommePlafond(tableau, nombre);
};

template <typename Somme>
double chronometrer(Somme somme, const std::int32_t* tableau, std::int32_t nombre, std::size_t appels)
{
    const auto debut = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < appels; ++k) {
        benchmark::DoNotOptimize(tableau);
        benchmark::DoNotOptimize(somme(tableau, nombre));
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count();
}

double mediane(std::vector<double> valeurs)
{
    const auto milieu = valeurs.begin() + static_cast<std::ptrdiff_t>(valeurs.size() / 2);
    std::nth_element(valeurs.begin(), milieu, valeurs.end());
    return *milieu;
}

struct Mesure {
    double ratio; // time of A over time of B, the median of the slices' ratios
    double nsA;   // per call, medians
    double nsB;
};

template <typename A, typename B>
Mesure comparer(A sommeA, const std::int32_t* tableauA, B sommeB, const std::int32_t* tableauB,
                std::int32_t nombre)
{
    std::size_t appels = 1;
    double duree = chronometrer(sommeA, tableauA, nombre, appels);
    while (duree < reglages.tranche) {
        appels *= 2;
        duree = chronometrer(sommeA, tableauA, nombre, appels);
    }
    const auto repetitions =
        std::clamp(static_cast<std::size_t>(reglages.budget / (2 * duree)),
                   std::min<std::size_t>(21, reglages.repetitions), reglages.repetitions);
    std::vector<double> ratios;
    std::vector<double> tempsA;
    std::vector<double> tempsB;
    for (std::size_t repetition = 0; repetition < repetitions; ++repetition) {
        double dureeA = 0;
        double dureeB = 0;
        if (repetition % 2 == 0) {
            dureeA = chronometrer(sommeA, tableauA, nombre, appels);
            dureeB = chronometrer(sommeB, tableauB, nombre, appels);
        } else {
            dureeB = chronometrer(sommeB, tableauB, nombre, appels);
            dureeA = chronometrer(sommeA, tableauA, nombre, appels);
        }
        ratios.push_back(dureeA / dureeB);
        tempsA.push_back(dureeA / static_cast<double>(appels));
        tempsB.push_back(dureeB / static_cast<double>(appels));
    }
    return {mediane(ratios), mediane(tempsA), mediane(tempsB)};
}

constexpr std::int32_t lignesCourtes[] = {1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 63, 64, 100, 256};

void courts(bool toutes)
{
    std::puts(
        "Short arrays, ns per call; ratio: sommeTab / the loop built for this CPU (median of slices)\n");
    std::puts("| Elements | `sommeTab`, aligned | ceiling, aligned | ratio | `sommeTab`, one off | ceiling, "
              "one off "
              "| ratio | `std::accumulate`, aligned |");
    std::puts("|---:|---:|---:|---:|---:|---:|---:|---:|");
    const std::int32_t* const aligne = donnees::tableau();
    double pire = 0;
    std::int32_t pireNombre = 0;
    int pireDecalage = 0;
    for (std::int32_t nombre = 1; nombre <= 256; ++nombre) {
        const Mesure alignee = comparer(sommeTabExterne, aligne, plafond, aligne, nombre);
        const Mesure decalee = comparer(sommeTabExterne, aligne + 1, plafond, aligne + 1, nombre);
        for (const auto& [mesure, decalage] : {std::pair{alignee, 0}, std::pair{decalee, 1}}) {
            if (mesure.ratio > pire) {
                pire = mesure.ratio;
                pireNombre = nombre;
                pireDecalage = decalage;
            }
        }
        const bool ligne =
            std::find(std::begin(lignesCourtes), std::end(lignesCourtes), nombre) != std::end(lignesCourtes);
        if (ligne || toutes) {
            const Mesure accumulee = comparer(accumuler, aligne, plafond, aligne, nombre);
            std::printf("| %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", nombre, alignee.nsA,
                        alignee.nsB, alignee.ratio, decalee.nsA, decalee.nsB, decalee.ratio, accumulee.nsA);
            std::fflush(stdout);
        }
    }
    std::printf("\nHighest ratio over every length from 1 to 256, at both starts: %.2f (%d elements, %s)\n\n",
                pire, pireNombre, pireDecalage == 0 ? "aligned" : "one off");
}

void bord()
{
    std::puts("An array that ends where an unmapped page begins, against the same values ending 64 bytes "
              "earlier: sommeTab, ns per call\n");
    std::puts("| Elements | at the page edge | 64 B earlier | ratio |");
    std::puts("|---:|---:|---:|---:|");
    for (const std::int32_t nombre : {1, 8, 16, 63, 64, 72, 100, 256, 1000, 1024, 1800}) {
        const donnees::ContreUnePage pages(static_cast<std::size_t>(nombre));
        const std::int32_t* const contreLaGarde = pages.contreLaGarde(0) - nombre;
        const std::int32_t* const avant = pages.contreLaGarde(64) - nombre;
        const Mesure mesure = comparer(sommeTabExterne, contreLaGarde, sommeTabExterne, avant, nombre);
        std::printf("| %d | %.2f | %.2f | %.2f |\n", nombre, mesure.nsA, mesure.nsB, mesure.ratio);
        std::fflush(stdout);
    }
    std::puts("");
}

double gibParSeconde(std::int32_t nombre, double ns)
{
    return static_cast<double>(nombre) * sizeof(std::int32_t) / ns * 1e9 / (1024.0 * 1024 * 1024);
}

void longs()
{
    std::puts(
        "Long arrays from an aligned start, GiB/s; the ratios are speeds, sommeTab's over the other's\n");
    std::puts(
        "| Elements | `sommeTab` | `std::accumulate` | ceiling | `sommeTab` / `accumulate` | `sommeTab` / "
        "ceiling |");
    std::puts("|---:|---:|---:|---:|---:|---:|");
    const std::int32_t* const aligne = donnees::tableau();
    for (const std::size_t elements :
         {std::size_t{1} << 10, std::size_t{1} << 16, std::size_t{1} << 20, donnees::plusGrandeTaille}) {
        const auto nombre = static_cast<std::int32_t>(elements);
        const Mesure contreAccumulate = comparer(sommeTabExterne, aligne, accumuler, aligne, nombre);
        const Mesure contrePlafond = comparer(sommeTabExterne, aligne, plafond, aligne, nombre);
        std::printf("| %d | %.1f | %.1f | %.1f | %.2f | %.2f |\n", nombre,
                    gibParSeconde(nombre, contreAccumulate.nsA), gibParSeconde(nombre, contreAccumulate.nsB),
                    gibParSeconde(nombre, contrePlafond.nsB), 1 / contreAccumulate.ratio,
                    1 / contrePlafond.ratio);
        std::fflush(stdout);
    }
    std::puts("");
}

void courbe()
{
    std::puts("elements,sommeTab,accumulate,plafond");
    const std::int32_t* const aligne = donnees::tableau();
    for (std::size_t elements = 1; elements <= donnees::plusGrandeTaille; elements *= 2) {
        for (const std::size_t point : {elements, elements * 3 / 2}) {
            if (point > donnees::plusGrandeTaille || (point == elements * 3 / 2 && elements < 2)) {
                continue;
            }
            const auto nombre = static_cast<std::int32_t>(point);
            const Mesure contreAccumulate = comparer(sommeTabExterne, aligne, accumuler, aligne, nombre);
            const Mesure contrePlafond = comparer(sommeTabExterne, aligne, plafond, aligne, nombre);
            std::printf("%d,%.4g,%.4g,%.4g\n", nombre, contreAccumulate.nsA, contreAccumulate.nsB,
                        contrePlafond.nsB);
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::span<char*> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    std::vector<std::string_view> sections;
    bool toutes = false;
    for (const std::string_view argument : arguments) {
        if (argument == "--toutes") {
            toutes = true;
        } else if (argument == "--fumee") {
            reglages = fumee;
        } else if (argument == "courts" || argument == "bord" || argument == "longs" ||
                   argument == "courbe") {
            sections.push_back(argument);
        } else {
            std::fprintf(stderr, "somme_tranches: unknown argument '%.*s'\n",
                         static_cast<int>(argument.size()), argument.data());
            return 2;
        }
    }
    if (sections.empty()) {
        sections = {"courts", "bord", "longs"};
    }
#if defined(__x86_64__) || defined(__i386__)
    std::fprintf(stderr, "CPU: avx2=%d avx512f=%d\n", __builtin_cpu_supports("avx2") != 0,
                 __builtin_cpu_supports("avx512f") != 0);
#endif
    for (const std::string_view section : sections) {
        if (section == "courts") {
            courts(toutes);
        } else if (section == "bord") {
            bord();
        } else if (section == "longs") {
            longs();
        } else {
            courbe();
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("somme_tranches: write error\n", stderr);
        return 1;
    }
    return 0;
}
