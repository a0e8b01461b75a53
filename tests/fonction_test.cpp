/*
 * Checks sommeTab and multiplication against fixed tables, then hands sommeTab to the checkers of
 * reference.h, which compare it with a 64-bit sum over many lengths and start addresses. The
 * tables pin the wrap modulo 2^32 at the ends of the 32-bit range.
 */
#include "fonction.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();

struct CasSomme {
    const char* nom;
    std::vector<std::int32_t> valeurs;
    std::int32_t nombre;
    std::int32_t attendu;
};

TEST(SommeTab, Cas)
{
    // The last row adds 2^31 - 1 twice and then 2: exactly 2^32, so 0 remains.
    const std::vector<CasSomme> cas{
        {"the program's data", {1, 2, 3, 2}, 4, 8},
        {"a count shorter than the array", {1, 2, 3, 2}, 2, 3},
        {"negative elements", {-5, 3}, 2, -2},
        {"wraps past the maximum", {max32, 1}, 2, min32},
        {"wraps past the minimum", {min32, -1}, 2, max32},
        {"wraps all the way round", {max32, max32, 2}, 3, 0},
    };
    for (const auto& ligne : cas) {
        // EXPECT_EQ lets the loop go on after a failure, so the trace is what tells which row was
        // wrong.
        SCOPED_TRACE(ligne.nom);
        EXPECT_EQ(sommeTab(ligne.valeurs.data(), ligne.nombre), ligne.attendu);
    }
}

TEST(SommeTab, NoElementIsReadWhenTheCountIsNotPositive)
{
    // min32 has no positive counterpart in 32 bits, and read as unsigned it would be a count of
    // 2^31; the null pointer turns a followed element into a crash.
    for (const std::int32_t nombre : {0, -1, -4, min32}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(sommeTab(nullptr, nombre), 0);
    }
}

struct CasProduit {
    std::int32_t premier;
    std::int32_t second;
    std::int32_t attendu;
};

TEST(Multiplication, Cas)
{
    // 46341 is the smallest factor whose square passes 2^31 - 1: 2147488281, less 2^32, is
    // -2147479015.
    const std::vector<CasProduit> cas{
        {6, 7, 42},
        {-3, 4, -12},
        {0, max32, 0},
        {min32, 0, 0},
        {-1, -1, 1},
        {65536, 65536, 0}, // 2^32: nothing left in the low bits
        {max32, 2, -2},    // positive factors, wraps to negative
        {-2, max32, 2},    // mixed signs, wraps to positive
        {46341, 46341, -2147479015},
        {max32, max32, 1},
        {min32, -1, min32}, // -(-2^31) does not fit and wraps to itself
        {min32, min32, 0},
    };
    for (const auto& ligne : cas) {
        SCOPED_TRACE(testing::Message() << ligne.premier << " * " << ligne.second);
        EXPECT_EQ(multiplication(ligne.premier, ligne.second), ligne.attendu);
        // Swapping the factors must not change the product.
        EXPECT_EQ(multiplication(ligne.second, ligne.premier), ligne.attendu);
    }
}

TEST(SommeTab, MatchesAWideReferenceAtEveryLengthAndOffset)
{
    reference::verifierChaqueLongueurEtDecalage(sommeTab);
}

#ifdef FONCTION_TESTS_PAGES_GARDEES
TEST(SommeTab, ReadsNothingOutsideItsArrayAtThePageEdges) { reference::verifierAuxBordsDesPages(sommeTab); }

TEST(SommeTab, SumsFromAnAddressThatIsNoMultipleOfFour) { reference::verifierNonAligne(sommeTab); }
#endif

} // namespace
