// Sums an array of the given length (by default 64 Mi elements) across every core, with parallele.h, and
// with sommeTab alone on one core; prints both totals, the time of each and the number of threads, and exits
// with 0 if the totals agree.
// Usage: somme_parallele [ELEMENTS]
#include "parallele.h"

#include "fonction.h"

#include <tbb/info.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

// 64 Mi elements, 256 MiB: well beyond the caches, as an array worth every core is.
constexpr std::int32_t longueurParDefaut = std::int32_t{1} << 26;
// Knuth's multiplicative hash, for values spread over the whole 32-bit range, whose totals wrap.
constexpr std::uint32_t melange = 2654435761U;

} // namespace

int main(int argc, char** argv)
{
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    std::int32_t nombre = longueurParDefaut;
    if (arguments.size() > 1) {
        const long demande = std::strtol(arguments[1], nullptr, 10);
        if (demande < 0 || demande > std::numeric_limits<std::int32_t>::max()) {
            std::fputs("somme_parallele: the length must be from 0 to 2147483647\n", stderr);
            return 2;
        }
        nombre = static_cast<std::int32_t>(demande);
    }
    std::vector<std::int32_t> valeurs(static_cast<std::size_t>(nombre));
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        valeurs[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * melange);
    }
    const auto chronometrer = [&](auto somme) {
        const auto debut = std::chrono::steady_clock::now();
        const std::int32_t total = somme(valeurs.data(), nombre);
        const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - debut;
        return std::pair{total, duree.count()};
    };
    const auto [seul, dureeSeul] = chronometrer(
        [](const std::int32_t* tableau, std::int32_t longueur) { return sommeTab(tableau, longueur); });
    const auto [partage, dureePartage] = chronometrer(parallele::sommeParallele);
    std::printf("%d elements: sommeTab %d in %.2f ms; across %d threads %d in %.2f ms\n", nombre, seul,
                dureeSeul, tbb::info::default_concurrency(), partage, dureePartage);
    if (seul != partage) {
        std::fputs("somme_parallele: the two totals differ\n", stderr);
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
