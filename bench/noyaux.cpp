// One placed copy of fonction with its kernels reachable: the build compiles this once per code placement,
// under names of its own (see bench/CMakeLists.txt), in place of a plain copy of fonction.cpp.
#include "noyaux.h"

#include "../tests/variantes.h"

#include <cstdint>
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
        const PlageAvx512 plage = __builtin_cpu_is("amd") ? plageAmd : plageAutres;
        return {plage.premier, plage.dernierCourt, plage.premierLong, plage.dernier};
    }
#endif
    return {0, 0, 0, 0};
}
