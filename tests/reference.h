#ifndef FONCTION_TESTS_REFERENCE_H
#define FONCTION_TESTS_REFERENCE_H

// The cross-check of an array sum against an obviously right reference, shared by the test of the public
// sommeTab and the tests of each of its kernels.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <random>

namespace reference {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t) noexcept;

// An exact 64-bit sum, reduced to 32 bits only at the end: obviously right for a few hundred elements.
inline std::int32_t sommeExacte(const std::int32_t* tableau, std::size_t nombre)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < nombre; ++i) {
        total += tableau[i];
    }
    return static_cast<std::int32_t>(total);
}

// Cache-line-aligned storage of exactly the requested size, so that the address sanitizer (or valgrind)
// catches a read one element past the end.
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
// of any vectorised or unrolled loop. Full-range random values make nearly every addition wrap; arrays of
// only the largest or only the smallest value wrap at every step, in one direction.
inline void verifierChaqueLongueurEtDecalage(Somme somme)
{
    constexpr std::size_t longueurMax = 300;
    constexpr std::size_t decalages = 64 / sizeof(std::int32_t);
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();
    std::mt19937 alea(20261222);
    std::uniform_int_distribution<std::int32_t> valeur(min32, max32);

    enum class Remplissage { hasard, maximum, minimum };
    for (const auto remplissage : {Remplissage::hasard, Remplissage::maximum, Remplissage::minimum}) {
        for (std::size_t decalage = 0; decalage < decalages; ++decalage) {
            for (std::size_t longueur = 0; longueur <= longueurMax; ++longueur) {
                const BlocAligne bloc(decalage + longueur);
                std::int32_t* const tableau = bloc.debut() + decalage;
                for (std::size_t i = 0; i < longueur; ++i) {
                    tableau[i] = remplissage == Remplissage::hasard    ? valeur(alea)
                                 : remplissage == Remplissage::maximum ? max32
                                                                       : min32;
                }
                ASSERT_EQ(somme(tableau, static_cast<std::int32_t>(longueur)), sommeExacte(tableau, longueur))
                    << "length " << longueur << ", offset " << decalage << ", fill "
                    << static_cast<int>(remplissage);
            }
        }
    }
}

} // namespace reference

#endif
