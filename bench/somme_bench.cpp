// sommeTab beside what a caller would write instead (std::accumulate, in the same portable build) and the
// plain loop built for this very CPU, called out of line like sommeTab. Short arrays, the commonest calls,
// are timed per call, from a cache-line-aligned start and from one element past it; arrays that end where
// an unmapped page begins, beside the same arrays ending 64 bytes earlier; long arrays, from L1 up to main
// memory, as throughput. The ratios of docs/performance.md come from somme_tranches, which a shared
// machine's drift does not move.
#include "donnees.h"
#include "fonction.h"
#include "plafond.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>

namespace {

// The first argument is always the element count.
template <typename Somme> void mesurer(benchmark::State& etat, Somme somme, const std::int32_t* tableau)
{
    const auto nombre = static_cast<std::int32_t>(etat.range(0));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(tableau);
        benchmark::DoNotOptimize(somme(tableau, nombre));
    }
    etat.SetBytesProcessed(etat.iterations() * etat.range(0) *
                           static_cast<std::int64_t>(sizeof(std::int32_t)));
}

// The second argument: for short arrays, the start's distance in elements from a cache line.
const std::int32_t* debut(const benchmark::State& etat)
{
    return donnees::tableau() + (etat.range(1) == 0 ? 0 : 1);
}

void sommeTab(benchmark::State& etat) { mesurer(etat, ::sommeTab, debut(etat)); }

void accumulate(benchmark::State& etat)
{
    mesurer(
        etat,
        [](const std::int32_t* tableau, std::int32_t nombre) {
            return std::accumulate(tableau, tableau + nombre, std::int32_t{0});
        },
        debut(etat));
}

void plafond(benchmark::State& etat) { mesurer(etat, sommePlafond, debut(etat)); }

// The second argument: how many bytes before an unmapped page the array ends.
void bord(benchmark::State& etat)
{
    const auto nombre = static_cast<std::size_t>(etat.range(0));
    const donnees::ContreUnePage pages(nombre);
    mesurer(etat, ::sommeTab, pages.contreLaGarde(static_cast<std::size_t>(etat.range(1))) - nombre);
}

void courts(benchmark::internal::Benchmark* mesure)
{
    mesure->ArgsProduct({{1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 63, 64, 100, 256}, {0, 1}});
    mesure->ArgNames({"elements", "decalage"});
}

void longs(benchmark::internal::Benchmark* mesure)
{
    for (const std::int64_t elements :
         {1 << 10, 1 << 16, 1 << 20, static_cast<int>(donnees::plusGrandeTaille)}) {
        mesure->Args({elements, 0});
    }
    mesure->ArgNames({"elements", "decalage"});
    mesure->Repetitions(10)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(sommeTab)->Name("court/sommeTab")->Apply(courts);
BENCHMARK(accumulate)->Name("court/accumulate")->Apply(courts);
BENCHMARK(plafond)->Name("court/plafond")->Apply(courts);
BENCHMARK(bord)
    ->Name("bord/sommeTab")
    ->ArgsProduct({{64, 72, 100, 256, 1000, 1024, 1800}, {0, 64}})
    ->ArgNames({"elements", "recul"});
BENCHMARK(sommeTab)->Apply(longs);
BENCHMARK(accumulate)->Apply(longs);
BENCHMARK(plafond)->Apply(longs);
