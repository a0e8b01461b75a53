// One placed copy of fonction with its kernels reachable: the build compiles this once per code placement,
// under names of its own (see bench/CMakeLists.txt), in place of a plain copy of fonction.cpp.
#include "noyaux.h"

#include "../tests/variantes.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

// The kernels of tests/variantes.h, each as sommeTab reaches it.
std::vector<noyaux::Noyau> noyauxDeLaCopie()
{
    std::vector<noyaux::Noyau> liste;
    for (const variantes::Variante& variante : variantes::toutes()) {
        liste.push_back({variante.nom, variante.disponible, variante.forcee});
    }
    return liste;
}

noyaux::Plage plageAvx512DeLaCopie()
{
#ifdef FONCTION_NOYAUX_X86
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f")) {
        const volatile PlageAvx512& plage = __builtin_cpu_is("amd") ? plageAmd : plageAutres;
        return {plage.premier, plage.dernierCourt, plage.premierLong, plage.dernier};
    }
#endif
    return {0, 0, 0, 0};
}

#if defined(FONCTION_SEUILS_LUS) && defined(FONCTION_NOYAUX_X86)
namespace {

// Each kernel that the dispatcher can be made to take, and the kind of CPU that takes it.
struct Force {
    const char* nom;
    FamilleX86 famille;
};
constexpr std::array<Force, 3> forces{{
    {"sse2", FamilleX86::sse2},
    {"avx2", FamilleX86::avx2},
    {"avx512f", FamilleX86::amd},
}};

// The ranges as built, read before anything changes them.
const PlageAvx512 amdDuCode{plageAmd.premier, plageAmd.dernierCourt, plageAmd.premierLong, plageAmd.dernier};
const PlageAvx512 autresDuCode{plageAutres.premier, plageAutres.dernierCourt, plageAutres.premierLong,
                               plageAutres.dernier};

void ecrire(volatile PlageAvx512& cible, const PlageAvx512& plage)
{
    cible.premier = plage.premier;
    cible.dernierCourt = plage.dernierCourt;
    cible.premierLong = plage.premierLong;
    cible.dernier = plage.dernier;
}

// Ranges that give AVX-512 every array that reaches them, and none. With the other kind's set to `partout`
// too, no array past the short ones takes the dispatcher's first test to AVX2, so that each goes the way of
// the CPU's own kind to the kernel forced, reading and testing there what the choice does.
constexpr PlageAvx512 partout{.premier = 0,
                              .dernierCourt = 103,
                              .premierLong = 104,
                              .dernier = std::numeric_limits<std::int32_t>::max()};
constexpr PlageAvx512 nulle{.premier = 1,
                            .dernierCourt = 1,
                            .premierLong = std::numeric_limits<std::int32_t>::max(),
                            .dernier = std::numeric_limits<std::int32_t>::max()};

} // namespace

std::vector<noyaux::Noyau> forcesDeLaCopie()
{
    std::vector<noyaux::Noyau> liste;
    liste.reserve(forces.size());
    for (const Force& force : forces) {
        liste.push_back({force.nom, variantes::disponible(force.nom), sommeTab});
    }
    return liste;
}

void reglerLaCopie(int rang)
{
    ecrire(plageAmd, amdDuCode);
    ecrire(plageAutres, autresDuCode);
    const FamilleX86 propre = ChoixX86::lireFamille();
    if (rang == noyaux::aucun) {
        ChoixX86::famille.store(propre);
        return;
    }
    const Force& force = forces.at(static_cast<std::size_t>(rang));
    // On a CPU with AVX-512, AVX2 and AVX-512 are forced along its own kind's way.
    const bool avx512 = propre == FamilleX86::amd || propre == FamilleX86::autres;
    if (!avx512 || force.famille == FamilleX86::sse2) {
        ChoixX86::famille.store(force.famille);
        return;
    }
    volatile PlageAvx512& sienne = propre == FamilleX86::amd ? plageAmd : plageAutres;
    volatile PlageAvx512& autre = propre == FamilleX86::amd ? plageAutres : plageAmd;
    ecrire(sienne, force.famille == FamilleX86::avx2 ? nulle : partout);
    ecrire(autre, partout);
    ChoixX86::famille.store(propre);
}
#else
std::vector<noyaux::Noyau> forcesDeLaCopie() { return {}; }

void reglerLaCopie(int /*rang*/) {}
#endif
