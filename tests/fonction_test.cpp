#include "fonction.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <random>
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
    const CasSomme cas[] = {
        {"the program's data", {1, 2, 3, 2}, 4, 8},
        {"a count shorter than the array", {1, 2, 3, 2}, 2, 3},
        {"negative elements", {-5, 3}, 2, -2},
        {"wraps past the maximum", {max32, 1}, 2, min32},
        {"wraps past the minimum", {min32, -1}, 2, max32},
        {"wraps all the way round", {max32, max32, 2}, 3, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(sommeTab(c.valeurs.data(), c.nombre), c.attendu);
    }
}

TEST(SommeTab, NoElementIsReadWhenTheCountIsNotPositive)
{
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
    const CasProduit cas[] = {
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
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.premier << " * " << c.second);
        EXPECT_EQ(multiplication(c.premier, c.second), c.attendu);
        EXPECT_EQ(multiplication(c.second, c.premier), c.attendu);
    }
}

// An exact 64-bit sum, reduced to 32 bits only at the end: obviously right for a few hundred elements.
std::int32_t sommeReference(const std::int32_t* tableau, std::size_t nombre)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < nombre; ++i) {
        total += tableau[i];
    }
    return static_cast<std::int32_t>(total);
}

// Cache-line-aligned storage of exactly the requested size, so that the address sanitizer catches a read
// one element past the end.
class BlocAligne {
public:
    static constexpr std::align_val_t alignement{64};

    explicit BlocAligne(std::size_t nombre)
        : debut_(static_cast<std::int32_t*>(::operator new(nombre * sizeof(std::int32_t), alignement)))
    {
    }
    ~BlocAligne() { ::operator delete(debut_, alignement); }
    BlocAligne(const BlocAligne&) = delete;
    BlocAligne& operator=(const BlocAligne&) = delete;

    std::int32_t* debut() const { return debut_; }

private:
    std::int32_t* debut_;
};

// Every length up to a few hundred at every start offset within a cache line covers the head, body and tail
// of any vectorised or unrolled loop. Full-range values make nearly every addition wrap.
TEST(SommeTab, MatchesAWideReferenceAtEveryLengthAndOffset)
{
    constexpr std::size_t longueurMax = 300;
    constexpr std::size_t decalages = 64 / sizeof(std::int32_t);
    std::mt19937 alea(20261222);
    std::uniform_int_distribution<std::int32_t> valeur(min32, max32);

    for (std::size_t decalage = 0; decalage < decalages; ++decalage) {
        for (std::size_t longueur = 0; longueur <= longueurMax; ++longueur) {
            const BlocAligne bloc(decalage + longueur);
            std::int32_t* const tableau = bloc.debut() + decalage;
            for (std::size_t i = 0; i < longueur; ++i) {
                tableau[i] = valeur(alea);
            }
            ASSERT_EQ(sommeTab(tableau, static_cast<std::int32_t>(longueur)),
                      sommeReference(tableau, longueur))
                << "length " << longueur << ", offset " << decalage;
        }
    }
}

} // namespace
