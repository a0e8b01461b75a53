// Ratios of functions' times, from alternating slices of about 20 µs of calls (comparaison.h), a few
// hundred rounds of them.
//
// Usage: somme_tranches [courts|bord|longs|courbe|placements|noyaux]... [--toutes] [--fumee]
//   courts  short arrays, sommeTab against the loop built for this CPU, every length from 1 to 256
//   bord    sommeTab on an array that ends where an unmapped page begins, against the same array 64 bytes
//           earlier
//   longs   throughput from 1 Ki to 64 Mi elements, against std::accumulate, the loop for this CPU and
//           std::reduce
//   courbe  time per call from 1 element to 64 Mi, as CSV, for bench/tracer.sh
//   placements  short arrays as in courts, each function in four copies that start 0, 16, 32 and 48 bytes
//           past a 64-byte boundary: sommeTab against the loop built for this CPU and against std::reduce
//   noyaux  sommeTab beside every kernel that this CPU runs, forced, and the loop built for this CPU, at
//           the same four placements, from 1 element to 64 Mi: every ratio, the rows where sommeTab's choice
//           is off the fastest by more than its limits, and where AVX-512 pays off against AVX2
//   --toutes  every length in courts, placements and noyaux, not only the table's
//   --fumee   a few slices of each case, to check that every one runs
// With no section, the first three.
#include "comparaison.h"
#include "donnees.h"
#include "fonction.h"
#include "noyaux.h"
#include "plafond.h"
#include "reduction.h"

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
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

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
const auto reduire = [](const std::int32_t* tableau, std::int32_t nombre) {
    return sommeReduite(tableau, nombre);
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

template <typename Somme>
Chronometre chronometre(Somme somme, const std::int32_t* tableau, std::int32_t nombre)
{
    return [=](std::size_t appels) { return chronometrer(somme, tableau, nombre, appels); };
}

template <std::size_t N> struct Mesure {
    std::array<double, N> ns;    // per call, the median of the slices
    std::array<double, N> ratio; // the first one's time over each one's, the median of the rounds
};

template <std::size_t N> Mesure<N> comparer(const std::array<Chronometre, N>& chronometres)
{
    const Mesures mesures = comparer(std::span<const Chronometre>(chronometres), reglages);
    Mesure<N> mesure{};
    std::copy(mesures.ns.begin(), mesures.ns.end(), mesure.ns.begin());
    std::copy(mesures.ratio.begin(), mesures.ratio.end(), mesure.ratio.begin());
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

Mesure<4> contreLesAutres(std::int32_t nombre)
{
    const std::int32_t* const aligne = donnees::tableau();
    return comparer<4>({chronometre(sommeTabExterne, aligne, nombre), chronometre(accumuler, aligne, nombre),
                        chronometre(plafond, aligne, nombre), chronometre(reduire, aligne, nombre)});
}

void longs()
{
    std::puts(
        "Long arrays from an aligned start, GiB/s; the ratios are speeds, sommeTab's over the other's\n");
    std::puts("| Elements | `sommeTab` | `std::accumulate` | ceiling | `std::reduce` | `sommeTab` / "
              "`accumulate` | `sommeTab` / ceiling | `sommeTab` / `std::reduce` |");
    std::puts("|---:|---:|---:|---:|---:|---:|---:|---:|");
    for (const std::size_t elements :
         {std::size_t{1} << 10, std::size_t{1} << 16, std::size_t{1} << 20, donnees::plusGrandeTaille}) {
        const auto nombre = static_cast<std::int32_t>(elements);
        const auto mesure = contreLesAutres(nombre);
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f |\n", nombre,
                    gibParSeconde(nombre, mesure.ns[0]), gibParSeconde(nombre, mesure.ns[1]),
                    gibParSeconde(nombre, mesure.ns[2]), gibParSeconde(nombre, mesure.ns[3]),
                    1 / mesure.ratio[1], 1 / mesure.ratio[2], 1 / mesure.ratio[3]);
        std::fflush(stdout);
    }
    std::puts("");
}

void courbe()
{
    std::puts("elements,sommeTab,accumulate,plafond,reduce");
    const auto point = [](std::size_t elements) {
        const auto nombre = static_cast<std::int32_t>(elements);
        const auto mesure = contreLesAutres(nombre);
        std::printf("%d,%.4g,%.4g,%.4g,%.4g\n", nombre, mesure.ns[0], mesure.ns[1], mesure.ns[2],
                    mesure.ns[3]);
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
    std::int32_t sommeReduite##rang(const std::int32_t*, std::int32_t) noexcept;                             \
    std::vector<noyaux::Noyau> noyauxDeLaCopie##rang();                                                      \
    noyaux::Plage plageAvx512DeLaCopie##rang();
FONCTION_COPIE(0)
FONCTION_COPIE(1)
FONCTION_COPIE(2)
FONCTION_COPIE(3)
#undef FONCTION_COPIE
// The second set of fonction's copies, at the same placements, which the kernel mode forces by data.
#define FONCTION_COPIE_LUE(rang)                                                                             \
    std::int32_t sommeTab##rang(const std::int32_t*, std::int32_t) noexcept;                                 \
    std::vector<noyaux::Noyau> forcesDeLaCopie##rang();                                                      \
    void reglerLaCopie##rang(int);
FONCTION_COPIE_LUE(4)
FONCTION_COPIE_LUE(5)
FONCTION_COPIE_LUE(6)
FONCTION_COPIE_LUE(7)
#undef FONCTION_COPIE_LUE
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

// The limits that sommeTab is held to: against the fastest of its own kernels forced, from 256 elements on
// and below, where one cycle is already a few per cent of a call; and against the loop built for this CPU.
constexpr double limiteLongs = 1.05;
constexpr double limiteCourts = 1.1;
constexpr double limiteBoucle = 1.1;
// Two kernels closer than this are taken as a tie.
constexpr double egalite = 1.02;

// Every length from 1 to 256, then two a power of two up to the largest array.
std::vector<std::int32_t> longueursDesNoyaux()
{
    std::vector<std::int32_t> longueurs;
    constexpr std::int32_t plusCourt = 256;
    for (std::int32_t nombre = 1; nombre <= plusCourt; ++nombre) {
        longueurs.push_back(nombre);
    }
    for (std::size_t elements = std::size_t{2} * plusCourt; elements <= donnees::plusGrandeTaille;
         elements *= 2) {
        longueurs.push_back(static_cast<std::int32_t>(elements - elements / 4));
        longueurs.push_back(static_cast<std::int32_t>(elements));
    }
    return longueurs;
}

// One row of the kernel mode: each candidate's time relative to sommeTab's, the median over its copies and
// then over the passes.
struct Ligne {
    std::int32_t nombre;
    bool decale;
    std::vector<double> ns;      // per call
    std::vector<double> relatif; // over sommeTab's
};

// The element-wise median of one row's passes.
Ligne medianeDesPasses(const std::vector<Ligne>& passes)
{
    Ligne ligne{passes[0].nombre, passes[0].decale, {}, {}};
    for (std::size_t rang = 0; rang < passes[0].ns.size(); ++rang) {
        std::vector<double> temps;
        std::vector<double> relatifs;
        for (const Ligne& passe : passes) {
            temps.push_back(passe.ns[rang]);
            relatifs.push_back(passe.relatif[rang]);
        }
        ligne.ns.push_back(mediane(temps));
        ligne.relatif.push_back(mediane(relatifs));
    }
    return ligne;
}

// Passes of the kernel mode over every length, of which each row gives the median.
constexpr std::size_t passesDesNoyaux = 3;

// sommeTab, every kernel that this CPU runs, forced, the choice in the same code as the kernels, and the loop
// built for this CPU, each at the four code placements, from an aligned start and one element past it.
// Prints every ratio, marks where the choice is slower than the limits allow, and says where AVX-512 pays
// off against AVX2 on this CPU.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one table, row by row, with its summary.
void noyauxForces(bool toutes)
{
    const std::array<std::vector<noyaux::Noyau>, copies> listes{noyauxDeLaCopie0(), noyauxDeLaCopie1(),
                                                                noyauxDeLaCopie2(), noyauxDeLaCopie3()};
    const std::array<std::vector<noyaux::Noyau>, copies> forces{forcesDeLaCopie4(), forcesDeLaCopie5(),
                                                                forcesDeLaCopie6(), forcesDeLaCopie7()};
    constexpr std::array<void (*)(int), copies> regler{reglerLaCopie4, reglerLaCopie5, reglerLaCopie6,
                                                       reglerLaCopie7};
    constexpr std::array<noyaux::Somme, copies> secondes{sommeTab4, sommeTab5, sommeTab6, sommeTab7};
    const noyaux::Plage plage = plageAvx512DeLaCopie0();
    // Each copy of a candidate, and where the copy is forced by data, what it is set to before each slice.
    struct Candidat {
        std::string nom;
        std::array<noyaux::Somme, copies> copiesDe;
        bool parLesDonnees = false;
        int reglage = noyaux::aucun;
    };
    std::vector<Candidat> candidats;
    candidats.push_back({"sommeTab", {}});
    for (std::size_t copie = 0; copie < copies; ++copie) {
        candidats.back().copiesDe[copie] = familles[0][copie];
    }
    // Where the second set forces its kernels by data, they are the kernels, and its own choice is the one
    // that they are held against: the same code, at the same address. Elsewhere the kernels are forced in
    // code of their own, and the second set is sommeTab again, its A/A.
    const bool parLesDonnees = !forces[0].empty();
    const auto& noyauxDeBase = parLesDonnees ? forces : listes;
    const std::size_t premierNoyau = candidats.size();
    for (std::size_t noyau = 0; noyau < noyauxDeBase[0].size(); ++noyau) {
        if (!noyauxDeBase[0][noyau].disponible) {
            continue;
        }
        Candidat candidat{noyauxDeBase[0][noyau].nom, {}, parLesDonnees, static_cast<int>(noyau)};
        for (std::size_t copie = 0; copie < copies; ++copie) {
            candidat.copiesDe[copie] = noyauxDeBase[copie][noyau].somme;
        }
        candidats.push_back(candidat);
    }
    const std::size_t finDesNoyaux = candidats.size();
    candidats.push_back({"loop for this CPU", {}});
    for (std::size_t copie = 0; copie < copies; ++copie) {
        candidats.back().copiesDe[copie] = familles[1][copie];
    }
    std::size_t rangChoix = 0;
    if (parLesDonnees) {
        rangChoix = candidats.size();
        candidats.push_back({"choice", secondes, true, noyaux::aucun});
    }
    // The same as the choice, the same code: what sets the two apart is the noise.
    const std::size_t rangAA = candidats.size();
    candidats.push_back(
        {rangChoix == 0 ? "sommeTab A/A" : "choice A/A", secondes, parLesDonnees, noyaux::aucun});
    const auto rangDe = [&](std::string_view nom) {
        for (std::size_t rang = premierNoyau; rang < finDesNoyaux; ++rang) {
            if (candidats[rang].nom == nom) {
                return rang;
            }
        }
        return std::size_t{0};
    };
    const std::size_t avx2 = rangDe("avx2");
    const std::size_t avx512 = rangDe("avx512f");

    std::printf("Every kernel forced beside sommeTab and the loop built for this CPU, four copies of each at "
                "four code placements, in %zu passes. Times in ns per call, the median over the copies "
                "and then over the passes. ",
                passesDesNoyaux);
    if (parLesDonnees) {
        std::puts("The kernels are forced through sommeTab's own dispatcher, built with its thresholds read "
                  "from memory, by data alone; `choice` is that same code with sommeTab's thresholds, "
                  "against which they are held: the same code at the same address.");
    }
    std::puts(
        "Ratios: the choice's time over the fastest kernel's, and sommeTab's over the loop's. Marked *: "
        "slower than the limits allow (1.10x the fastest kernel below 256 elements, 1.05x from 256, "
        "1.10x the loop). A/A: the choice's second copy, the same code, over it, which shows each "
        "row's noise\n");
    if (plage.dernier > plage.premier) {
        std::printf("sommeTab's AVX-512 kernel on this CPU: from %d elements to %d, and from %d to %d\n\n",
                    plage.premier, plage.dernierCourt, plage.premierLong, plage.dernier);
    }

    const std::int32_t* const aligne = donnees::tableau();
    const std::vector<std::int32_t> longueurs = longueursDesNoyaux();
    std::vector<std::vector<Ligne>> passes(2 * longueurs.size());
    for (std::size_t passe = 0; passe < passesDesNoyaux; ++passe) {
        std::fprintf(stderr, "pass %zu of %zu\n", passe + 1, passesDesNoyaux);
        for (std::size_t i = 0; i < longueurs.size(); ++i) {
            const std::int32_t nombre = longueurs[i];
            for (const bool decale : {false, true}) {
                const std::int32_t* const tableau = aligne + (decale ? 1 : 0);
                std::vector<Chronometre> chronometres;
                const std::int32_t attendue = familles[0][0](tableau, nombre);
                for (const Candidat& candidat : candidats) {
                    for (std::size_t copie = 0; copie < copies; ++copie) {
                        const noyaux::Somme somme = candidat.copiesDe[copie];
                        const auto reglerLaCopie = regler[copie];
                        const int reglage = candidat.reglage;
                        // A way that sums wrong is no way to time: every copy, as it is set, first sums.
                        if (candidat.parLesDonnees) {
                            reglerLaCopie(reglage);
                        }
                        if (somme(tableau, nombre) != attendue) {
                            throw std::runtime_error(candidat.nom + ", copy " + std::to_string(copie) +
                                                     ", sums " + std::to_string(nombre) + " elements wrong");
                        }
                        if (!candidat.parLesDonnees) {
                            chronometres.push_back(chronometre(somme, tableau, nombre));
                            continue;
                        }
                        chronometres.emplace_back([=](std::size_t appels) {
                            reglerLaCopie(reglage);
                            return chronometrer(somme, tableau, nombre, appels);
                        });
                    }
                }
                const Mesures mesures = comparer(chronometres, reglages);
                Ligne ligne{nombre, decale, {}, {}};
                for (std::size_t rang = 0; rang < candidats.size(); ++rang) {
                    std::array<double, copies> relatifs{};
                    std::array<double, copies> parCopie{};
                    for (std::size_t copie = 0; copie < copies; ++copie) {
                        relatifs[copie] = 1 / mesures.ratio[rang * copies + copie];
                        parCopie[copie] = mesures.ns[rang * copies + copie];
                    }
                    ligne.relatif.push_back(resumer(relatifs).mediane);
                    ligne.ns.push_back(resumer(parCopie).mediane);
                }
                passes[2 * i + (decale ? 1 : 0)].push_back(std::move(ligne));
            }
        }
    }
    for (std::size_t copie = 0; copie < copies; ++copie) {
        regler[copie](noyaux::aucun);
    }

    std::printf("| Elements | start |");
    for (const Candidat& candidat : candidats) {
        std::printf(" %s |", candidat.nom.c_str());
    }
    std::puts(" fastest kernel | choice / fastest | sommeTab / loop | A/A | |");
    std::printf("|---:|---|");
    for (std::size_t i = 0; i < candidats.size() + 4; ++i) {
        std::printf("---:|");
    }
    std::puts("---|");
    std::vector<Ligne> lignes;
    std::vector<double> bruit;
    std::size_t marquees = 0;
    constexpr std::array<std::int32_t, 18> montrees{1,  4,  8,  16, 17, 24, 32,  33,  40,
                                                    47, 48, 55, 56, 63, 64, 100, 128, 200};
    for (const std::vector<Ligne>& passesDeLaLigne : passes) {
        Ligne ligne = medianeDesPasses(passesDeLaLigne);
        const std::int32_t nombre = ligne.nombre;
        std::size_t plusRapide = premierNoyau;
        for (std::size_t rang = premierNoyau; rang < finDesNoyaux; ++rang) {
            if (ligne.relatif[rang] < ligne.relatif[plusRapide]) {
                plusRapide = rang;
            }
        }
        const double contreNoyau = ligne.relatif[rangChoix] / ligne.relatif[plusRapide];
        const double contreBoucle = ligne.relatif[0] / ligne.relatif[finDesNoyaux];
        const double ratioAA = ligne.relatif[rangAA] / ligne.relatif[rangChoix];
        bruit.push_back(std::max(ratioAA, 1 / ratioAA));
        const bool marquee =
            contreNoyau > (nombre < 256 ? limiteCourts : limiteLongs) || contreBoucle > limiteBoucle;
        marquees += marquee ? 1 : 0;
        if (toutes || marquee || nombre > 256 ||
            std::find(montrees.begin(), montrees.end(), nombre) != montrees.end()) {
            std::printf("| %d | %s |", nombre, ligne.decale ? "one off" : "aligned");
            for (const double temps : ligne.ns) {
                std::printf(" %.4g |", temps);
            }
            std::printf(" %s | %.2f | %.2f | %.2f | %s |\n", candidats[plusRapide].nom.c_str(), contreNoyau,
                        contreBoucle, ratioAA, marquee ? "*" : "");
        }
        lignes.push_back(std::move(ligne));
    }
    std::sort(bruit.begin(), bruit.end());
    std::printf(
        "\nRows marked: %zu of %zu. A/A, the further from 1 of it and its inverse: median %.3f, highest "
        "%.3f\n",
        marquees, lignes.size(), bruit[bruit.size() / 2], bruit.back());
    if (avx2 == 0 || avx512 == 0) {
        std::puts("");
        return;
    }
    // AVX-512's time over AVX2's at each length, the higher of the two starts'.
    std::vector<std::pair<std::int32_t, double>> quotients;
    for (std::size_t i = 0; i + 1 < lignes.size(); i += 2) {
        quotients.emplace_back(lignes[i].nombre,
                               std::max(lignes[i].relatif[avx512] / lignes[i].relatif[avx2],
                                        lignes[i + 1].relatif[avx512] / lignes[i + 1].relatif[avx2]));
    }
    // The shortest length from which AVX-512 is never slower than AVX2 by more than a tie, up to 256: the
    // one after the last where it is.
    std::int32_t dernierPlusLent = 0;
    for (const auto& [nombre, quotient] : quotients) {
        if (nombre <= 256 && quotient > egalite) {
            dernierPlusLent = nombre;
        }
    }
    const std::int32_t debut = dernierPlusLent + 1;
    std::printf("AVX-512 over AVX2, up to 256 elements, where it is not a tie:");
    for (const auto& [nombre, quotient] : quotients) {
        if (nombre <= 256 && (quotient > egalite || quotient < 1 / egalite)) {
            std::printf(" %d: %.2f", nombre, quotient);
        }
    }
    std::puts("");
    if (debut <= 256) {
        std::printf("AVX-512 over AVX2, the slower start's: no slower than a tie (%.2f) at every length from "
                    "%d to 256\n",
                    egalite, debut);
    } else {
        std::printf("AVX-512 over AVX2, the slower start's: slower than a tie (%.2f) at 256 itself\n",
                    egalite);
    }
    std::printf("Longer arrays, AVX-512 over AVX2:");
    for (const auto& [nombre, quotient] : quotients) {
        if (nombre > 256) {
            std::printf(" %d: %.2f%s", nombre, quotient, quotient > egalite ? " (slower)" : "");
        }
    }
    std::puts("\n");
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
                   argument == "courbe" || argument == "placements" || argument == "noyaux") {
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
        } else if (section == "placements" || section == "noyaux") {
#ifdef FONCTION_PLACEMENTS
            if (section == "placements") {
                placements(toutes);
            } else {
                noyauxForces(toutes);
            }
#else
            std::fputs(
                "somme_tranches: this build has no placement or kernel mode (Linux, GCC or Clang only)\n",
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
