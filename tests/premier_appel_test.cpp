// The first call of sommeTab may come before any constructor has run: from a .preinit_array entry, or from a
// constructor of the highest priority that a program may take, which the compiler's runtime takes too for
// reading the CPU. Whatever that call finds must be what a call from main finds, since sommeTab keeps it for
// the life of the process.
// Usage: premier_appel_test preinit|constructeur [GoogleTest's flags]
#include "variantes.h"

#include "reference.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace {

// What the call before main found, for main to check. Long enough for every architecture's long-array
// kernel, and so for its question to the CPU.
struct AvantMain {
    std::array<std::int32_t, 4096> valeurs{};
    std::int32_t somme = 0;
    const char* appelant = "nobody";
};
// Constant-initialised, so that no initialiser of its own runs after the early call has written it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): written before main, read in it.
constinit AvantMain avantMain;

void appelerAvantMain(const char* nom)
{
    std::iota(avantMain.valeurs.begin(), avantMain.valeurs.end(), -1000);
    avantMain.somme = sommeTab(avantMain.valeurs.data(), static_cast<std::int32_t>(avantMain.valeurs.size()));
    avantMain.appelant = nom;
}

// glibc passes both kinds of early function the program's arguments, so that one program can test both.
void avantLesConstructeurs(int argc, char** argv, char** /*environnement*/)
{
    if (argc > 1 && std::strcmp(argv[1], "preinit") == 0) {
        appelerAvantMain("preinit");
    }
}

[[gnu::constructor(101)]] void premierConstructeur(int argc, char** argv, char** /*environnement*/)
{
    if (argc > 1 && std::strcmp(argv[1], "constructeur") == 0) {
        appelerAvantMain("constructeur");
    }
}

using EntreeAvantMain = void (*)(int, char**, char**);
[[gnu::used, gnu::section(".preinit_array")]] const EntreeAvantMain entreePreinit = avantLesConstructeurs;

TEST(PremierAppel, KeepsWhatACallFromMainWouldFind)
{
    ASSERT_STRNE(avantMain.appelant, "nobody") << "no call came before main: pass preinit or constructeur";
    SCOPED_TRACE(avantMain.appelant);
    const std::int32_t exacte = reference::sommeExacte(avantMain.valeurs.data(), avantMain.valeurs.size());
    EXPECT_EQ(avantMain.somme, exacte);
    // And one from main, after which what is kept is what every later call takes. (Built without SSE2, an
    // early call finds no SSE2, takes the portable loop and keeps nothing; this one asks.)
    EXPECT_EQ(sommeTab(avantMain.valeurs.data(), static_cast<std::int32_t>(avantMain.valeurs.size())),
              exacte);
#if defined(FONCTION_NOYAUX_X86)
    const FamilleX86 attendue =
#ifndef __SSE2__
        // Built without SSE2, only a CPU that has it asks for its kind.
        !__builtin_cpu_supports("sse2") ? FamilleX86::inconnue :
#endif
                                        ChoixX86::lireFamille();
    EXPECT_EQ(static_cast<int>(ChoixX86::famille.load()), static_cast<int>(attendue));
#elif defined(FONCTION_NOYAU_SVE)
    EXPECT_EQ(static_cast<unsigned>(NoyauSve::reponse.load()), sveLarge() ? 2U : 1U);
#elif defined(FONCTION_NOYAU_Z13)
    EXPECT_EQ(static_cast<unsigned>(NoyauZ13::reponse.load()), vecteursZ13() ? 2U : 1U);
#elif defined(FONCTION_NEON32_DEMANDE)
    EXPECT_EQ(static_cast<unsigned>(NoyauNeon32::reponse.load()), neon32Disponible() ? 2U : 1U);
#elif defined(FONCTION_NOYAU_RVV)
    EXPECT_EQ(static_cast<unsigned>(NoyauRvv::reponse.load()), vecteursRiscV() ? 2U : 1U);
#else
    GTEST_SKIP() << "this build asks the CPU nothing";
#endif
}

} // namespace
