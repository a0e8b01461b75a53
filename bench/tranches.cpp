// Ratios of functions' times on a shared machine, whose speed drifts from one second to the next: each
// function is timed for a slice of about 20 µs of calls, in turn, a few hundred times, the first one
// changing every time, and each figure is the median of the slice-by-slice ratios. A drift slower than a
// round of slices cancels out of each ratio, which separate runs cannot do.
//
// Usage: somme_tranches [courts|bord|longs|courbe]... [--toutes] [--fumee]
//   courts  short arrays, sommeTab against the loop built for this CPU, every length from 1 to 256
//   bord    sommeTab on an array that ends where an unmapped page begins, against the same array 64 bytes
//           earlier
//   longs   throughput from 1 Ki to 64 Mi elements, against std::accumulate and the loop for this CPU
//   courbe  time per call from 1 element to 64 Mi, as CSV, for bench/tracer.py
//   placements  short arrays as in courts, each function in four copies that start 0, 16, 32 and 48 bytes
//           past a 64-byte boundary: sommeTab against the loop built for this CPU and against std::reduce
//   --toutes  every length in courts, not only the table's
//   --fumee   a few slices of each case, to check that every one runs
// With no section, the first three.
#include "donnees.h"
#include "fonction.h"
#include "plafond.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

namespace {

struct Reglages {
    double tranche;          // nanoseconds of calls per slice
    double budget;           // nanoseconds at most per comparison, for the arrays of one call per slice
    std::size_t repetitions; // rounds of slices, at most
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

// Nanoseconds for `appels` calls. The function is a template argument, so that std::accumulate is inlined
// and the others are called as a caller would call them.
template <typename Somme>
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the count and the calls have types of their own.
double chronometrer(Somme somme, const std::int32_t* tableau, std::int32_t nombre, std::size_t appels)
{
    const auto debut = std::chrono::steady_clock::now();
    for (std::size_t appel = 0; appel < appels; ++appel) {
        benchmark::DoNotOptimize(tableau);
        benchmark::DoNotOptimize(somme(tableau, nombre));
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - debut).count();
}

// One function on one array, timed for a given number of calls.
using Chronometre = std::function<double(std::size_t)>;

template <typename Somme>
Chronometre chronometre(Somme somme, const std::int32_t* tableau, std::int32_t nombre)
{
    return [=](std::size_t appels) { return chronometrer(somme, tableau, nombre, appels); };
}

double mediane(std::vector<double> valeurs)
{
    const auto milieu = valeurs.begin() + static_cast<std::ptrdiff_t>(valeurs.size() / 2);
    std::nth_element(valeurs.begin(), milieu, valeurs.end());
    return *milieu;
}

template <std::size_t N> struct Mesure {
    std::array<double, N> ns;    // per call, the median of the slices
    std::array<double, N> ratio; // the first one's time over each one's, the median of the rounds
};

template <std::size_t N> Mesure<N> comparer(const std::array<Chronometre, N>& chronometres)
{
    std::size_t appels = 1;
    double duree = chronometres[0](appels);
    while (duree < reglages.tranche) {
        appels *= 2;
        duree = chronometres[0](appels);
    }
    const auto repetitions =
        std::clamp(static_cast<std::size_t>(reglages.budget / (N * duree)),
                   std::min<std::size_t>(21, reglages.repetitions), reglages.repetitions);
    std::array<std::vector<double>, N> temps;
    std::array<std::vector<double>, N> ratios;
    for (std::size_t repetition = 0; repetition < repetitions; ++repetition) {
        std::array<double, N> durees{};
        for (std::size_t rang = 0; rang < N; ++rang) {
            const std::size_t lequel = (repetition + rang) % N;
            durees[lequel] = chronometres[lequel](appels);
        }
        for (std::size_t lequel = 0; lequel < N; ++lequel) {
            temps[lequel].push_back(durees[lequel] / static_cast<double>(appels));
            ratios[lequel].push_back(durees[0] / durees[lequel]);
        }
    }
    Mesure<N> mesure{};
    for (std::size_t lequel = 0; lequel < N; ++lequel) {
        mesure.ns[lequel] = mediane(temps[lequel]);
        mesure.ratio[lequel] = mediane(ratios[lequel]);
    }
    return mesure;
}

void courts(bool toutes)
{
    constexpr std::array<std::int32_t, 14> lignes{1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 63, 64, 100, 256};
    std::puts("Short arrays, ns per call; ratio: sommeTab's time over the loop built for this CPU\n");
    std::puts(
        "| Elements | `sommeTab`, aligned | ceiling, aligned | ratio | `sommeTab`, one off | ceiling, one "
        "off | ratio | `std::accumulate`, aligned |");
    std::puts("|---:|---:|---:|---:|---:|---:|---:|---:|");
    const std::int32_t* const aligne = donnees::tableau();
    double pire = 0;
    std::int32_t pireNombre = 0;
    const char* pireDebut = "";
    constexpr std::int32_t plusLong = 256;
    for (std::int32_t nombre = 1; nombre <= plusLong; ++nombre) {
        const auto alignee =
            comparer<3>({chronometre(sommeTabExterne, aligne, nombre), chronometre(plafond, aligne, nombre),
                         chronometre(accumuler, aligne, nombre)});
        const auto decalee = comparer<2>(
            {chronometre(sommeTabExterne, aligne + 1, nombre), chronometre(plafond, aligne + 1, nombre)});
        if (alignee.ratio[1] > pire) {
            pire = alignee.ratio[1];
            pireNombre = nombre;
            pireDebut = "aligned";
        }
        if (decalee.ratio[1] > pire) {
            pire = decalee.ratio[1];
            pireNombre = nombre;
            pireDebut = "one off";
        }
        if (toutes || std::find(lignes.begin(), lignes.end(), nombre) != lignes.end()) {
            std::printf("| %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", nombre, alignee.ns[0],
                        alignee.ns[1], alignee.ratio[1], decalee.ns[0], decalee.ns[1], decalee.ratio[1],
                        alignee.ns[2]);
            std::fflush(stdout);
        }
    }
    std::printf("\nHighest ratio over every length from 1 to %d, at both starts: %.2f (%d elements, %s)\n\n",
                plusLong, pire, pireNombre, pireDebut);
}

void bord()
{
    std::puts("An array that ends where an unmapped page begins, against the same values ending 64 bytes "
              "earlier: sommeTab, ns per call\n");
    std::puts("| Elements | at the page edge | 64 B earlier | ratio |");
    std::puts("|---:|---:|---:|---:|");
    for (const std::int32_t nombre : {1, 8, 16, 63, 64, 72, 100, 256, 1000, 1024, 1800}) {
        const donnees::ContreUnePage pages(static_cast<std::size_t>(nombre));
        const auto mesure =
            comparer<2>({chronometre(sommeTabExterne, pages.contreLaGarde(0) - nombre, nombre),
                         chronometre(sommeTabExterne, pages.contreLaGarde(64) - nombre, nombre)});
        std::printf("| %d | %.2f | %.2f | %.2f |\n", nombre, mesure.ns[0], mesure.ns[1], mesure.ratio[1]);
        std::fflush(stdout);
    }
    std::puts("");
}

double gibParSeconde(std::int32_t nombre, double nanosecondes)
{
    constexpr double gib = 1024.0 * 1024 * 1024;
    return static_cast<double>(nombre) * sizeof(std::int32_t) / nanosecondes * 1e9 / gib;
}

Mesure<3> contreLesAutres(std::int32_t nombre)
{
    const std::int32_t* const aligne = donnees::tableau();
    return comparer<3>({chronometre(sommeTabExterne, aligne, nombre), chronometre(accumuler, aligne, nombre),
                        chronometre(plafond, aligne, nombre)});
}

void longs()
{
    std::puts(
        "Long arrays from an aligned start, GiB/s; the ratios are speeds, sommeTab's over the other's\n");
    std::puts(
        "| Elements | `sommeTab` | `std::accumulate` | ceiling | `sommeTab` / `accumulate` | `sommeTab` / "
        "ceiling |");
    std::puts("|---:|---:|---:|---:|---:|---:|");
    for (const std::size_t elements :
         {std::size_t{1} << 10, std::size_t{1} << 16, std::size_t{1} << 20, donnees::plusGrandeTaille}) {
        const auto nombre = static_cast<std::int32_t>(elements);
        const auto mesure = contreLesAutres(nombre);
        std::printf("| %d | %.1f | %.1f | %.1f | %.2f | %.2f |\n", nombre,
                    gibParSeconde(nombre, mesure.ns[0]), gibParSeconde(nombre, mesure.ns[1]),
                    gibParSeconde(nombre, mesure.ns[2]), 1 / mesure.ratio[1], 1 / mesure.ratio[2]);
        std::fflush(stdout);
    }
    std::puts("");
}

void courbe()
{
    std::puts("elements,sommeTab,accumulate,plafond");
    const auto point = [](std::size_t elements) {
        const auto nombre = static_cast<std::int32_t>(elements);
        const auto mesure = contreLesAutres(nombre);
        std::printf("%d,%.4g,%.4g,%.4g\n", nombre, mesure.ns[0], mesure.ns[1], mesure.ns[2]);
        std::fflush(stdout);
    };
    // Each power of two, and half-way to the next.
    for (std::size_t elements = 1; elements <= donnees::plusGrandeTaille; elements *= 2) {
        point(elements);
        if (elements >= 2 && elements + elements / 2 <= donnees::plusGrandeTaille) {
            point(elements + elements / 2);
        }
    }
}

#ifdef FONCTION_PLACEMENTS
} // namespace

// The renamed copies that the build places; see bench/CMakeLists.txt.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define FONCTION_COPIE(rang)                                                                                 \
    std::int32_t sommeTab##rang(const std::int32_t*, std::int32_t) noexcept;                                 \
    std::int32_t sommePlafond##rang(const std::int32_t*, std::int32_t) noexcept;                             \
    std::int32_t sommeReduite##rang(const std::int32_t*, std::int32_t) noexcept;
FONCTION_COPIE(0)
FONCTION_COPIE(1)
FONCTION_COPIE(2)
FONCTION_COPIE(3)
#undef FONCTION_COPIE
// NOLINTEND(cppcoreguidelines-macro-usage)

namespace {

using Fonction = std::int32_t (*)(const std::int32_t*, std::int32_t) noexcept;
constexpr std::size_t copies = 4;
constexpr std::array<std::array<Fonction, copies>, 3> familles{{
    {sommeTab0, sommeTab1, sommeTab2, sommeTab3},
    {sommePlafond0, sommePlafond1, sommePlafond2, sommePlafond3},
    {sommeReduite0, sommeReduite1, sommeReduite2, sommeReduite3},
}};

struct Famille {
    double mediane; // of its copies' times
    double pire;    // its slowest copy's
    double ecart;   // slowest over fastest
};

// Times relative to the first function's, whose drift cancels out of them.
Famille resumer(const std::array<double, copies>& temps)
{
    auto tries = temps;
    std::sort(tries.begin(), tries.end());
    return {.mediane = (tries[1] + tries[2]) / 2, .pire = tries[3], .ecart = tries[3] / tries[0]};
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one table, row by row, with its summary.
void placements(bool toutes)
{
    constexpr std::array<std::int32_t, 16> lignes{1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 24, 31, 32, 64, 100, 256};
    std::puts("Short arrays, four copies of each function at four code placements. Ratios: sommeTab's median "
              "time over its copies against the loop built for this CPU's median (and std::reduce's), its "
              "slowest copy against the loop's slowest; spreads: slowest copy over fastest\n");
    for (std::size_t famille = 0; famille < familles.size(); ++famille) {
        std::printf("%s, starts past a 64-byte boundary:", famille == 0   ? "sommeTab"
                                                           : famille == 1 ? "loop for this CPU"
                                                                          : "std::reduce");
        for (const Fonction fonction : familles[famille]) {
            // NOLINTNEXTLINE(*-reinterpret-cast): the code's address, to show where it lies.
            std::printf(" +%zu", static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(fonction) % 64));
        }
        std::puts("");
    }
    std::puts("\n| Elements | start | median / loop's | slowest / loop's slowest | spread | loop's spread | "
              "median / std::reduce's |");
    std::puts("|---:|---|---:|---:|---:|---:|---:|");
    struct Pire {
        double valeur = 0;
        std::int32_t nombre = 0;
        const char* debut = "";
    };
    Pire pireMediane;
    Pire pireLent;
    Pire pireReduction;
    const std::int32_t* const aligne = donnees::tableau();
    constexpr std::int32_t plusLong = 256;
    for (std::int32_t nombre = 1; nombre <= plusLong; ++nombre) {
        for (const bool decale : {false, true}) {
            const std::int32_t* const tableau = aligne + (decale ? 1 : 0);
            std::array<Chronometre, 3 * copies> chronometres;
            for (std::size_t i = 0; i < chronometres.size(); ++i) {
                chronometres[i] = chronometre(familles[i / copies][i % copies], tableau, nombre);
            }
            const auto mesure = comparer(chronometres);
            std::array<Famille, 3> resumes{};
            for (std::size_t famille = 0; famille < familles.size(); ++famille) {
                std::array<double, copies> relatifs{};
                for (std::size_t copie = 0; copie < copies; ++copie) {
                    relatifs[copie] = 1 / mesure.ratio[famille * copies + copie];
                }
                resumes[famille] = resumer(relatifs);
            }
            const double mediane = resumes[0].mediane / resumes[1].mediane;
            const double lent = resumes[0].pire / resumes[1].pire;
            const double reduction = resumes[0].mediane / resumes[2].mediane;
            const char* const debut = decale ? "one off" : "aligned";
            for (auto [pire, valeur] : {std::pair{&pireMediane, mediane}, std::pair{&pireLent, lent},
                                        std::pair{&pireReduction, reduction}}) {
                if (valeur > pire->valeur) {
                    *pire = {.valeur = valeur, .nombre = nombre, .debut = debut};
                }
            }
            if (toutes || std::find(lignes.begin(), lignes.end(), nombre) != lignes.end()) {
                std::printf("| %d | %s | %.2f | %.2f | %.2f | %.2f | %.2f |\n", nombre, debut, mediane, lent,
                            resumes[0].ecart, resumes[1].ecart, reduction);
                std::fflush(stdout);
            }
        }
    }
    std::printf("\nHighest over every length from 1 to %d, at both starts: median / loop's %.2f (%d, %s), "
                "slowest / loop's slowest %.2f (%d, %s), median / std::reduce's %.2f (%d, %s)\n\n",
                plusLong, pireMediane.valeur, pireMediane.nombre, pireMediane.debut, pireLent.valeur,
                pireLent.nombre, pireLent.debut, pireReduction.valeur, pireReduction.nombre,
                pireReduction.debut);
}
#endif

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an exception ends the benchmark with its message, as it should.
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
                   argument == "courbe" || argument == "placements") {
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
    std::fprintf(stderr, "CPU: avx2=%d avx512f=%d\n", __builtin_cpu_supports("avx2") ? 1 : 0,
                 __builtin_cpu_supports("avx512f") ? 1 : 0);
#endif
    // Which core the figures come from; pinned with taskset, it stays that one.
    std::fprintf(stderr, "core: %d\n", sched_getcpu());
    for (const std::string_view section : sections) {
        if (section == "courts") {
            courts(toutes);
        } else if (section == "bord") {
            bord();
        } else if (section == "longs") {
            longs();
        } else if (section == "placements") {
#ifdef FONCTION_PLACEMENTS
            placements(toutes);
#else
            std::fputs("somme_tranches: this build has no placement mode (Linux, GCC or Clang only)\n",
                       stderr);
            return 2;
#endif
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
