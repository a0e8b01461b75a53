// Throughput of sommeTab beside what a caller would write instead (std::accumulate, in the same portable
// build) and the plain loop built for this very CPU, from arrays that sit in L1 up to arrays that only main
// memory holds.
#include "fonction.h"
#include "plafond.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr std::size_t plusGrandeTaille = std::size_t{1} << 26;

// One array, filled once, whose first elements serve every size. Its values run from -16 to 16, so that no
// sum of up to 64 Mi of them leaves the 32-bit range: std::accumulate over signed integers would otherwise
// overflow, which is undefined.
const std::vector<std::int32_t>& donnees()
{
    static const std::vector<std::int32_t> tableau = [] {
        constexpr std::int32_t amplitude = 16;
        std::vector<std::int32_t> valeurs(plusGrandeTaille);
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            valeurs[i] = static_cast<std::int32_t>(i % (2 * amplitude + 1)) - amplitude;
        }
        return valeurs;
    }();
    return tableau;
}

template <typename Somme> void mesurer(benchmark::State& etat, Somme somme)
{
    const std::int32_t* const tableau = donnees().data();
    const auto nombre = static_cast<std::int32_t>(etat.range(0));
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

void tailles(benchmark::internal::Benchmark* mesure)
{
    for (const std::int64_t elements : {1 << 10, 1 << 16, 1 << 20, static_cast<int>(plusGrandeTaille)}) {
        mesure->Arg(elements);
    }
    mesure->Repetitions(10)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(sommeTab)->Apply(tailles);
BENCHMARK(accumulate)->Apply(tailles);
BENCHMARK(plafond)->Apply(tailles);
