// sommeTab beside what a caller would write instead (std::accumulate, in the same portable build) and the
// plain loop built for this very CPU, called out of line like sommeTab. Short arrays, the commonest calls,
// are timed per call, from a cache-line-aligned start and from one element past it; long arrays, from L1
// up to main memory, are timed as throughput.
#include "fonction.h"
#include "plafond.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr std::size_t plusGrandeTaille = std::size_t{1} << 26;
constexpr std::size_t elementsParLigne = 64 / sizeof(std::int32_t);

// One array, filled once, whose first elements serve every size; its first element starts a cache line.
// Its values run from -16 to 16, so that no sum of up to 64 Mi of them leaves the 32-bit range:
// std::accumulate over signed integers would otherwise overflow, which is undefined.
const std::int32_t* donnees()
{
    static const std::vector<std::int32_t> tableau = [] {
        constexpr std::int32_t amplitude = 16;
        std::vector<std::int32_t> valeurs(plusGrandeTaille + elementsParLigne);
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            valeurs[i] = static_cast<std::int32_t>(i % (2 * amplitude + 1)) - amplitude;
        }
        return valeurs;
    }();
    const auto adresse = reinterpret_cast<std::uintptr_t>(tableau.data()); // NOLINT(*-reinterpret-cast)
    const std::size_t avantLigne = ((64 - adresse % 64) % 64) / sizeof(std::int32_t);
    return tableau.data() + avantLigne;
}

// Arguments: the element count, then, for short arrays, the start's distance in elements from a cache line.
template <typename Somme> void mesurer(benchmark::State& etat, Somme somme)
{
    const auto nombre = static_cast<std::int32_t>(etat.range(0));
    const std::int32_t* const tableau = donnees() + (etat.range(1) == 0 ? 0 : 1);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(tableau);
        benchmark::DoNotOptimize(somme(tableau, nombre));
    }
    etat.SetBytesProcessed(etat.iterations() * etat.range(0) *
                           static_cast<std::int64_t>(sizeof(std::int32_t)));
}

void sommeTab(benchmark::State& etat) { mesurer(etat, ::sommeTab); }

void accumulate(benchmark::State& etat)
{
    mesurer(etat, [](const std::int32_t* tableau, std::int32_t nombre) {
        return std::accumulate(tableau, tableau + nombre, std::int32_t{0});
    });
}

void plafond(benchmark::State& etat) { mesurer(etat, sommePlafond); }

void courts(benchmark::internal::Benchmark* mesure)
{
    mesure->ArgsProduct({{1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 63, 64, 100, 256}, {0, 1}});
    mesure->ArgNames({"elements", "decalage"});
}

void longs(benchmark::internal::Benchmark* mesure)
{
    for (const std::int64_t elements : {1 << 10, 1 << 16, 1 << 20, static_cast<int>(plusGrandeTaille)}) {
        mesure->Args({elements, 0});
    }
    mesure->ArgNames({"elements", "decalage"});
    mesure->Repetitions(10)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(sommeTab)->Name("court/sommeTab")->Apply(courts);
BENCHMARK(accumulate)->Name("court/accumulate")->Apply(courts);
BENCHMARK(plafond)->Name("court/plafond")->Apply(courts);
BENCHMARK(sommeTab)->Apply(longs);
BENCHMARK(accumulate)->Apply(longs);
BENCHMARK(plafond)->Apply(longs);
