#ifndef FONCTION_EXAMPLES_PARALLELE_H
#define FONCTION_EXAMPLES_PARALLELE_H

// Summing an array across every core, with sommeTab on each part. sommeTab keeps no state that a thread could
// see another's in, and the sum is associative modulo 2^32, so the caller splits the array into chunks, has
// TBB sum each one with sommeTab on whichever core is free, and adds the chunks' sums modulo 2^32: the same
// total as sommeTab over the whole array, whatever the split.

#include "fonction.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_reduce.h>

#include <cstdint>

namespace parallele {

// Elements per chunk at the least: enough that a chunk's own cost, a task and a call, is lost in its sum,
// few enough that every core gets many of them.
constexpr std::int32_t morceauMinimal = std::int32_t{1} << 18;

inline std::int32_t sommeParallele(const std::int32_t* tableau, std::int32_t nombre)
{
    if (nombre <= 0) {
        return 0;
    }
    const std::uint32_t total = tbb::parallel_reduce(
        tbb::blocked_range<std::int32_t>(0, nombre, morceauMinimal), std::uint32_t{0},
        [tableau](const tbb::blocked_range<std::int32_t>& morceau, std::uint32_t somme) {
            const std::int32_t longueur = morceau.end() - morceau.begin();
            return somme + static_cast<std::uint32_t>(sommeTab(tableau + morceau.begin(), longueur));
        },
        [](std::uint32_t premiere, std::uint32_t seconde) { return premiere + seconde; });
    return static_cast<std::int32_t>(total);
}

} // namespace parallele

#endif
