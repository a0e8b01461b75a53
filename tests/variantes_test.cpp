// Each kernel of sommeTab that this CPU can run, checked on its own rather than only the one the
// dispatcher picks.
#include "variantes.h"

#include "reference.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef FONCTION_NOYAUX_X86
#include <cpuid.h>
#endif

// GoogleTest finds this by argument-dependent lookup, so it lives in the type's namespace. It also names the
// case in the test list, so a case that this CPU skips says why in ctest's list of the tests that did not
// run.
namespace variantes {
void PrintTo(const Variante& variante, std::ostream* sortie)
{
    *sortie << variante.nom;
    if (!variante.disponible) {
        *sortie << ", which this CPU cannot run";
    }
}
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

// Packed records and network buffers give addresses that are no multiple of four: every kernel sums them
// right, the portable loop too, at every length.
TEST_P(Noyau, SumsFromAnAddressThatIsNoMultipleOfFour)
{
    if (!GetParam().disponible) {
        GTEST_SKIP() << "this CPU cannot run the " << GetParam().nom << " kernel";
    }
    reference::verifierNonAligne(GetParam().somme);
}
#endif

#ifdef FONCTION_NOYAUX_X86
// XINUSE, read by XGETBV with ECX = 1, tells whether the upper halves of the vector registers are in use;
// VZEROUPPER clears them. Not every CPU or emulator can be asked.
bool hautsLisibles()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    constexpr unsigned osxsave = 1U << 27;
    constexpr unsigned xgetbv1 = 1U << 2;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & osxsave) != 0 &&
           __get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) != 0 && (eax & xgetbv1) != 0;
}

__attribute__((target("xsave"))) bool hautsEnUsage()
{
    constexpr long long hautsYmm = 1 << 2;
    return (_xgetbv(1) & hautsYmm) != 0;
}

// Left in use, they slow every SSE instruction that the caller runs next, on many CPUs, until something
// clears them. Every build must clear them, whatever its optimisation level.
TEST_P(Noyau, LeavesTheUpperHalvesOfTheVectorRegistersUnused)
{
    if (!GetParam().disponible) {
        GTEST_SKIP() << "this CPU cannot run the " << GetParam().nom << " kernel";
    }
    if (!hautsLisibles()) {
        GTEST_SKIP() << "this CPU cannot tell whether the upper halves are in use (XGETBV with ECX = 1)";
    }
    std::vector<std::int32_t> valeurs(1000);
    std::iota(valeurs.begin(), valeurs.end(), -500);
    for (const std::int32_t nombre : {0, 3, 8, 15, 64, 100, 1000}) {
        const std::int32_t somme = GetParam().somme(valeurs.data(), nombre);
        const bool enUsage = hautsEnUsage();
        EXPECT_FALSE(enUsage) << "after " << nombre << " elements";
        EXPECT_EQ(somme, reference::sommeExacte(valeurs.data(), static_cast<std::size_t>(nombre)));
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(SommeTab, Noyau, testing::ValuesIn(variantes::toutes()),
                         [](const testing::TestParamInfo<Variante>& parametre) {
                             return parametre.param.nom;
                         });

#ifdef FONCTION_NOYAUX_ATTENDUS
// Every kernel that the build's preset names is built in, whether or not this CPU can run it.
TEST(SommeTab, CarriesEveryKernelThatThisBuildMust)
{
    std::string noms = ",";
    for (const Variante& variante : variantes::toutes()) {
        noms += std::string(variante.nom) + ",";
    }
    std::istringstream attendus(FONCTION_NOYAUX_ATTENDUS);
    for (std::string nom; std::getline(attendus, nom, ',');) {
        EXPECT_NE(noms.find("," + nom + ","), std::string::npos)
            << "no " << nom << " kernel in this build: " << noms;
    }
}
#endif

#ifdef FONCTION_NOYAUX_X86
// The dispatcher's way for each kind of x86 CPU, taken on any CPU that can run that kind's kernels, through
// every test of the kernels: so this CPU proves the thresholds of the other kinds too, whatever kind it is.
template <FamilleX86 famille> std::int32_t aiguillerEn(const std::int32_t* tableau, std::int32_t nombre)
{
    return ChoixX86::aiguiller<false>(tableau, nombre, famille);
}

std::vector<Variante> familles()
{
    using variantes::disponible;
    constexpr auto sse2 = sommeX86<aiguillerEn<FamilleX86::sse2>>;
    constexpr auto avx2 = sommeX86<aiguillerEn<FamilleX86::avx2>>;
    constexpr auto amd = sommeX86<aiguillerEn<FamilleX86::amd>>;
    constexpr auto autres = sommeX86<aiguillerEn<FamilleX86::autres>>;
    return {
        {"sse2", disponible("sse2"), sse2, sse2},
        {"avx2", disponible("avx2"), avx2, avx2},
        {"amd", disponible("avx512f"), amd, amd},
        {"autres", disponible("avx512f"), autres, autres},
    };
}

INSTANTIATE_TEST_SUITE_P(Famille, Noyau, testing::ValuesIn(familles()),
                         [](const testing::TestParamInfo<Variante>& parametre) {
                             return parametre.param.nom;
                         });

#ifndef __SSE2__
// Built without SSE2, a CPU that lacks it never reaches the code built for it, of which the choice among the
// kernels is part: there the kind is never asked. (Some emulated CPUs without SSE2 run its instructions all
// the same, so a wrong way to them would otherwise pass.)
TEST(SommeTab, AsksForNoKindOnACpuWithoutSse2)
{
    std::vector<std::int32_t> valeurs(1000);
    std::iota(valeurs.begin(), valeurs.end(), -500);
    for (const std::int32_t nombre : {seuilSse2, 100, 1000}) {
        EXPECT_EQ(sommeTab(valeurs.data(), nombre),
                  reference::sommeExacte(valeurs.data(), static_cast<std::size_t>(nombre)));
    }
    const bool demande = ChoixX86::famille.load() != FamilleX86::inconnue;
    EXPECT_EQ(demande, static_cast<bool>(__builtin_cpu_supports("sse2")));
}
#endif

// Past the last length of a vendor's AVX-512 range the dispatcher changes kernels: the sum must not notice,
// on the CPU's own way nor on any other kind's. (The shorter thresholds lie within the lengths that the
// tests above cover.)
TEST(SommeTab, MatchesTheReferenceAroundTheMemoryThreshold)
{
    const auto taille = static_cast<std::size_t>(plageAutres.dernier) + 2;
    const reference::BlocAligne bloc(taille);
    std::mt19937 alea(7);
    std::uniform_int_distribution<std::int32_t> valeur(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < taille; ++i) {
        bloc.debut()[i] = valeur(alea);
    }
    std::vector<Variante> voies{{"sommeTab", true, sommeTab, sommeTab}};
    for (const Variante& famille : familles()) {
        if (famille.disponible) {
            voies.push_back(famille);
        }
    }
    for (const Variante& voie : voies) {
        for (const std::size_t nombre : {taille - 2, taille - 1, taille}) {
            SCOPED_TRACE(testing::Message() << voie.nom << ", " << nombre << " elements");
            EXPECT_EQ(voie.somme(bloc.debut(), static_cast<std::int32_t>(nombre)),
                      reference::sommeExacte(bloc.debut(), nombre));
        }
    }
}
#endif

} // namespace
