#ifndef FONCTION_TESTS_VARIANTES_H
#define FONCTION_TESTS_VARIANTES_H

// Every kernel of sommeTab, for the tests that check each one on its own rather than only the one the
// dispatcher picks. The kernels have internal linkage, so this header compiles the module's source itself:
// a program that includes it does not link the library.
#include "../fonction.cpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace variantes {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t);

struct Variante {
    const char* nom;
    bool disponible; // whether this CPU can run it
    Somme somme;     // the kernel itself
    Somme forcee;    // the kernel as sommeTab reaches it: through the dispatcher's shape, where it has one
};

#ifdef FONCTION_NOYAUX_X86
// sommeTab's shape with the choice of kernel fixed, for the benchmark that compares the choice alone.
// SSE2 is reached as sommeTab reaches it on a CPU without AVX2: taken in, it would give this copy a
// layout of its own.
FONCTION_ALIGNEE inline std::int32_t forceeSse2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<sommeLongueSse2>(tableau, nombre);
}
FONCTION_ALIGNEE inline std::int32_t forceeAvx2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<sommeAvx2>(tableau, nombre);
}
FONCTION_ALIGNEE inline std::int32_t forceeAvx512(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<sommeAvx512>(tableau, nombre);
}
#endif

// The one list of kernels, in the order of the sections of fonction.cpp.
inline std::vector<Variante> toutes()
{
    return {
        {"portable", true, sommePortable, sommePortable},
#ifdef FONCTION_NOYAUX_X86
#ifdef __SSE2__
        {"sse2", true, sommeSse2, forceeSse2},
#else
        // Not in every 32-bit build's baseline.
        {"sse2", __builtin_cpu_supports("sse2") != 0, sommeSse2, forceeSse2},
#endif
        {"avx2", __builtin_cpu_supports("avx2") != 0, sommeAvx2, forceeAvx2},
        // The AVX-512 kernel uses AVX2 instructions too.
        {"avx512f", __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx2") != 0,
         sommeAvx512, forceeAvx512},
#endif
#ifdef FONCTION_NOYAUX_NEON
        // NEON is part of the aarch64 baseline.
        {"neon", true, sommeNeon, sommeNeon},
#endif
#ifdef FONCTION_NOYAU_SVE
        {"sve", sveDisponible(), sommeSve, sommeSve},
#endif
#ifdef FONCTION_NOYAU_Z13
        {"z13", vecteursZ13(), sommeZ13, sommeZ13},
#endif
#ifdef FONCTION_NOYAU_VSX
        // VSX is part of the ppc64 baseline where this kernel is built.
        {"vsx", true, sommeSurPower, sommeSurPower},
#endif
#ifdef FONCTION_NOYAU_SIMD128
        // SIMD128 is in the baseline of a module built with it.
        {"simd128", true, sommeSurWasm, sommeSurWasm},
#endif
#ifdef FONCTION_NOYAU_NEON32
#ifdef FONCTION_NEON32_DEMANDE
        {"neon32", neon32Disponible(), sommeNeon32, sommeNeon32},
#else
        {"neon32", true, sommeNeon32, sommeNeon32},
#endif
#endif
#ifdef FONCTION_NOYAU_RVV
        {"rvv", vecteursRiscV(), sommeRvv, sommeRvv},
#endif
    };
}

// Whether this CPU can run the kernel of that name; false for a name that this build has no kernel of.
inline bool disponible(std::string_view nom)
{
    for (const Variante& variante : toutes()) {
        if (variante.nom == nom) {
            return variante.disponible;
        }
    }
    return false;
}

} // namespace variantes

#endif
