#ifndef FONCTION_TESTS_VARIANTES_H
#define FONCTION_TESTS_VARIANTES_H

// Every kernel of sommeTab, for the tests that check each one on its own rather than only the one the
// dispatcher picks. The kernels have internal linkage, so this header compiles the module's source itself:
// a program that includes it does not link the library.
#include "../fonction.cpp"

#include <cstdint>
#include <vector>

namespace variantes {

struct Variante {
    const char* nom;
    bool disponible; // whether this CPU can run it
    std::int32_t (*somme)(const std::int32_t*, std::int32_t);
};

inline std::vector<Variante> toutes()
{
    return {
        {"portable", true, sommePortable},
#ifdef FONCTION_NOYAUX_X86
        {"sse2", true, sommeSse2},
        {"avx2", __builtin_cpu_supports("avx2") != 0, sommeAvx2},
        // The AVX-512 kernel uses AVX2 instructions too.
        {"avx512f", __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx2") != 0,
         sommeAvx512},
#endif
#ifdef FONCTION_NOYAUX_NEON
        // NEON is part of the aarch64 baseline.
        {"neon", true, sommeNeon},
#endif
#ifdef FONCTION_NOYAU_SVE
        {"sve", sveDisponible(), sommeSve},
#endif
#ifdef FONCTION_NOYAU_Z13
        {"z13", vecteursZ13(), sommeZ13},
#endif
    };
}

} // namespace variantes

#endif
