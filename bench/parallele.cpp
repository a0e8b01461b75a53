// Summing across the cores: the example's sum (examples/parallele.h: chunks summed by sommeTab under TBB's
// parallel_reduce) against std::reduce with the par_unseq policy, whose inner loop is the plain one at this
// build's flags, at 64 Mi and 512 Mi elements and at each thread count up to every core. The two alternate,
// a few rounds, and each figure is the median of its rounds: GB/s of each, and the ratio of the times.
// Usage: somme_parallele_bench [--fumee]     (--fumee: 1 Mi elements, two rounds, to check that it runs)
#include "parallele.h"
#include "comparaison.h"

#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <execution>
#include <functional>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

namespace {

template <typename Somme> double chronometrer(Somme somme, std::uint32_t& temoin)
{
    const auto debut = std::chrono::steady_clock::now();
    temoin += somme();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::span<char*> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    const bool fumee = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::string_view(argument) == "--fumee";
    });
    const std::vector<std::size_t> tailles =
        fumee ? std::vector<std::size_t>{std::size_t{1} << 20}
              : std::vector<std::size_t>{std::size_t{1} << 26, std::size_t{1} << 29};
    const int tours = fumee ? 2 : 9;
    const int coeurs = tbb::info::default_concurrency();
    std::vector<int> fils;
    for (int nombre = 1; nombre < coeurs; nombre *= 2) {
        fils.push_back(nombre);
    }
    fils.push_back(coeurs);

    std::vector<std::uint32_t> valeurs(tailles.back());
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        valeurs[i] = static_cast<std::uint32_t>(i) * 2654435761U;
    }
    std::printf("Sum across the cores, %d available; GB/s, the median of %d alternating rounds\n\n", coeurs,
                tours);
    std::puts(
        "| Elements | threads | `sommeTab` in chunks under TBB | `std::reduce(par_unseq)` | time ratio |");
    std::puts("|---:|---:|---:|---:|---:|");
    std::uint32_t temoin = 0;
    for (const std::size_t taille : tailles) {
        const auto nombre = static_cast<std::int32_t>(taille);
        // NOLINTNEXTLINE(*-reinterpret-cast): the same values, signed, as sommeTab takes them.
        const auto* const signes = reinterpret_cast<const std::int32_t*>(valeurs.data());
        for (const int nombreDeFils : fils) {
            const tbb::global_control limite(tbb::global_control::max_allowed_parallelism,
                                             static_cast<std::size_t>(nombreDeFils));
            std::vector<double> parMorceaux;
            std::vector<double> reduction;
            std::vector<double> rapports;
            for (int tour = 0; tour < tours; ++tour) {
                const auto morceaux = [&] {
                    return static_cast<std::uint32_t>(parallele::sommeParallele(signes, nombre));
                };
                const auto reduire = [&] {
                    return std::reduce(std::execution::par_unseq, valeurs.begin(),
                                       valeurs.begin() + static_cast<std::ptrdiff_t>(taille),
                                       std::uint32_t{0});
                };
                // Each round the other one first.
                double premier = 0;
                double second = 0;
                if (tour % 2 == 0) {
                    premier = chronometrer(morceaux, temoin);
                    second = chronometrer(reduire, temoin);
                } else {
                    second = chronometrer(reduire, temoin);
                    premier = chronometrer(morceaux, temoin);
                }
                parMorceaux.push_back(premier);
                reduction.push_back(second);
                rapports.push_back(premier / second);
            }
            const auto octets = static_cast<double>(taille * sizeof(std::uint32_t));
            std::printf("| %zu | %d | %.1f | %.1f | %.2f |\n", taille, nombreDeFils,
                        octets / (mediane(parMorceaux) * 1e6), octets / (mediane(reduction) * 1e6),
                        mediane(rapports));
            std::fflush(stdout);
        }
    }
    std::printf("\n(checksum %u)\n", temoin);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
