#ifndef FONCTION_BENCH_COMPARAISON_H
#define FONCTION_BENCH_COMPARAISON_H

// Ratios of functions' times on a shared machine, whose speed drifts from one second to the next: each
// function is timed for a slice of calls, in turn, many times, the first one changing every time, and each
// figure is the median of the slice-by-slice ratios. A drift slower than a round of slices cancels out of
// each ratio, which separate runs cannot do. Shared by somme_tranches and its WebAssembly counterpart, which
// each time a slice their own way.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

struct Reglages {
    double tranche;          // nanoseconds of calls per slice
    double budget;           // nanoseconds at most per comparison, for the arrays of one call per slice
    std::size_t repetitions; // rounds of slices, at most
};

// One function on one array: nanoseconds for a given number of calls.
using Chronometre = std::function<double(std::size_t)>;

inline double mediane(std::vector<double> valeurs)
{
    const auto milieu = valeurs.begin() + static_cast<std::ptrdiff_t>(valeurs.size() / 2);
    std::nth_element(valeurs.begin(), milieu, valeurs.end());
    return *milieu;
}

// Per call, the median of the slices; and the first one's time over each one's, the median of the rounds.
struct Mesures {
    std::vector<double> ns;
    std::vector<double> ratio;
};

inline Mesures comparer(std::span<const Chronometre> chronometres, const Reglages& reglages)
{
    const std::size_t nombreDeFonctions = chronometres.size();
    std::size_t appels = 1;
    double duree = chronometres[0](appels);
    while (duree < reglages.tranche) {
        appels *= 2;
        duree = chronometres[0](appels);
    }
    const auto repetitions = std::clamp(
        static_cast<std::size_t>(reglages.budget / (static_cast<double>(nombreDeFonctions) * duree)),
        std::min<std::size_t>(21, reglages.repetitions), reglages.repetitions);
    std::vector<std::vector<double>> temps(nombreDeFonctions);
    std::vector<std::vector<double>> ratios(nombreDeFonctions);
    std::vector<double> durees(nombreDeFonctions);
    for (std::size_t repetition = 0; repetition < repetitions; ++repetition) {
        for (std::size_t rang = 0; rang < nombreDeFonctions; ++rang) {
            const std::size_t lequel = (repetition + rang) % nombreDeFonctions;
            durees[lequel] = chronometres[lequel](appels);
        }
        for (std::size_t lequel = 0; lequel < nombreDeFonctions; ++lequel) {
            temps[lequel].push_back(durees[lequel] / static_cast<double>(appels));
            ratios[lequel].push_back(durees[0] / durees[lequel]);
        }
    }
    Mesures mesures;
    for (std::size_t lequel = 0; lequel < nombreDeFonctions; ++lequel) {
        mesures.ns.push_back(mediane(temps[lequel]));
        mesures.ratio.push_back(mediane(ratios[lequel]));
    }
    return mesures;
}

#endif
