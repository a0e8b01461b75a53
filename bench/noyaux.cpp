// One placed copy of fonction with its kernels reachable: the build compiles this once per code placement,
// under names of its own (see bench/CMakeLists.txt), in place of a plain copy of fonction.cpp.
#include "noyaux.h"

#include "../tests/variantes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Each kernel forced through the dispatcher's shape, so that the benchmark compares the choice alone.
struct Force {
    const char* nom;
    noyaux::Somme somme;
};

#ifdef FONCTION_NOYAUX_X86
FONCTION_ALIGNEE std::int32_t forceeSse2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<sommeSse2>(tableau, nombre);
}
FONCTION_ALIGNEE std::int32_t forceeAvx2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<sommeAvx2>(tableau, nombre);
}
FONCTION_ALIGNEE std::int32_t forceeAvx512(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<sommeAvx512>(tableau, nombre);
}
const std::vector<Force> forcees{{"sse2", forceeSse2}, {"avx2", forceeAvx2}, {"avx512f", forceeAvx512}};
#else
const std::vector<Force> forcees;
#endif

} // namespace

// The kernels of tests/variantes.h, those that the dispatcher reaches through a shape of its own taken
// through it.
std::vector<noyaux::Noyau> noyauxDeLaCopie()
{
    std::vector<noyaux::Noyau> liste;
    for (const variantes::Variante& variante : variantes::toutes()) {
        noyaux::Somme somme = variante.somme;
        for (const Force& force : forcees) {
            if (std::string_view(force.nom) == variante.nom) {
                somme = force.somme;
            }
        }
        liste.push_back({variante.nom, variante.disponible, somme});
    }
    return liste;
}

noyaux::Plage plageAvx512DeLaCopie()
{
#ifdef FONCTION_NOYAUX_X86
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f")) {
        const PlageAvx512 plage = __builtin_cpu_is("amd") ? plageAmd : plageAutres;
        return {plage.premier, plage.dernierCourt, plage.premierLong, plage.dernier};
    }
#endif
    return {0, 0, 0, 0};
}
