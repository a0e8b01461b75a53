// The sum across every core (examples/parallele.h) is sommeTab's over the whole array, at lengths that fill
// no whole number of chunks, and with values whose totals wrap.
#include "parallele.h"

#include "reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(SommeParallele, MatchesSommeTabOnTheWholeArray)
{
    // The lengths below follow the library's own chunk size, so they stay on both sides of its
    // boundaries if it changes.
    constexpr std::int32_t morceau = parallele::morceauMinimal;
    const std::vector<std::int32_t> longueurs{0,
                                              1,
                                              1000,
                                              morceau - 1,
                                              morceau,
                                              morceau + 1,
                                              2 * morceau + 3,
                                              7 * morceau + 12345,
                                              16 * morceau - 5};
    // Room for the longest length, 16 * morceau - 5. The product is taken in 32 bits before the
    // cast, so morceau has to stay below 2^27.
    std::vector<std::int32_t> valeurs(static_cast<std::size_t>(16 * morceau));
    // A fixed seed gives the same values on every run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 alea(11);
    std::uniform_int_distribution<std::int32_t> valeur(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    for (std::int32_t& element : valeurs) {
        element = valeur(alea);
    }
    for (const std::int32_t nombre : longueurs) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(parallele::sommeParallele(valeurs.data(), nombre), sommeTab(valeurs.data(), nombre));
        // The second check does not rely on sommeTab, so an error common to both sums still shows.
        // Its 64-bit total cannot overflow: fewer than 2^31 elements of magnitude at most 2^31
        // stay under 2^62.
        EXPECT_EQ(parallele::sommeParallele(valeurs.data(), nombre),
                  reference::sommeExacte(valeurs.data(), static_cast<std::size_t>(nombre)));
    }
}

} // namespace
