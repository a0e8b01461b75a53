#ifndef FONCTION_BENCH_NOYAUX_H
#define FONCTION_BENCH_NOYAUX_H

#include <cstdint>
#include <vector>

// Every kernel of one placed copy of fonction (bench/noyaux.cpp), each forced, for the kernel mode of
// somme_tranches, in the order of tests/variantes.h. Each copy compiles that list in a namespace renamed for
// it, so these mirror its entry and fonction.cpp's AVX-512 range in types that every copy shares.
namespace noyaux {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t);

struct Noyau {
    const char* nom;
    bool disponible; // whether this CPU can run it
    Somme somme;
};

// Where the copy's sommeTab takes its AVX-512 kernel on this CPU: from `premier` elements to
// `dernierCourt`, and from `premierLong` to `dernier`, all included; all 0 where it never does.
struct Plage {
    std::int32_t premier;
    std::int32_t dernierCourt;
    std::int32_t premierLong;
    std::int32_t dernier;
};

// A copy built with FONCTION_SEUILS_LUS reads its dispatcher's thresholds from memory (x86 only): there each
// kernel is forced through sommeTab itself, by data alone, so that the code that it is compared with is the
// same code at the same address. `reglerLaCopie(rang)` forces the kernel of that rank in
// `forcesDeLaCopie()`'s list, which is empty where the copy cannot; `reglerLaCopie(aucun)` gives sommeTab
// its own choice back.
constexpr int aucun = -1;

} // namespace noyaux

#endif
