// Each kernel of sommeTab that this CPU can run, checked on its own rather than only the one the
// dispatcher picks.
#include "variantes.h"

#include "reference.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it lives in the type's namespace.
namespace variantes {
void PrintTo(const Variante& variante, std::ostream* sortie) { *sortie << variante.nom; }
} // namespace variantes

namespace {

using variantes::Variante;

class Noyau : public testing::TestWithParam<Variante> {};

TEST_P(Noyau, MatchesAWideReferenceAtEveryLengthAndOffset)
{
    if (!GetParam().disponible) {
        GTEST_SKIP() << "this CPU cannot run the " << GetParam().nom << " kernel";
    }
    reference::verifierChaqueLongueurEtDecalage(GetParam().somme);
}

#ifdef FONCTION_TESTS_PAGES_GARDEES
TEST_P(Noyau, ReadsNothingOutsideItsArrayAtThePageEdges)
{
    if (!GetParam().disponible) {
        GTEST_SKIP() << "this CPU cannot run the " << GetParam().nom << " kernel";
    }
    reference::verifierAuxBordsDesPages(GetParam().somme);
}
#endif

INSTANTIATE_TEST_SUITE_P(SommeTab, Noyau, testing::ValuesIn(variantes::toutes()),
                         [](const testing::TestParamInfo<Variante>& parametre) {
                             return parametre.param.nom;
                         });

#ifdef FONCTION_NOYAUX_X86
// Past the threshold the dispatcher changes kernels: the sum must not notice.
TEST(SommeTab, MatchesTheReferenceAroundTheMemoryThreshold)
{
    const auto taille = static_cast<std::size_t>(seuilMemoire) + 1;
    const reference::BlocAligne bloc(taille);
    std::mt19937 alea(7);
    std::uniform_int_distribution<std::int32_t> valeur(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < taille; ++i) {
        bloc.debut()[i] = valeur(alea);
    }
    for (const std::size_t nombre : {taille - 2, taille - 1, taille}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(sommeTab(bloc.debut(), static_cast<std::int32_t>(nombre)),
                  reference::sommeExacte(bloc.debut(), nombre));
    }
}
#endif

} // namespace
