#include "fonction.h"

#include <cstddef>
#include <cstdint>

// Signed overflow is undefined, unsigned arithmetic is modulo 2^32: the work is done unsigned and converted
// back, which C++20 defines as the two's-complement value of the low 32 bits. The vector adds below are
// unsigned lane-wise adds too, so every variant wraps the same way.

// A portable build targets the x86-64 baseline (SSE2). On x86 with GCC or Clang, sommeTab also carries
// kernels compiled for AVX2 and AVX-512 and picks one per call from the CPU features the C runtime has
// already read, so the module keeps no state of its own. Elsewhere it is the portable loop alone.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define FONCTION_NOYAUX_X86
#include <immintrin.h>
#endif

namespace {

std::int32_t sommePortable(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    std::uint32_t somme = 0;
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme += static_cast<std::uint32_t>(tableau[i]);
    }
    return static_cast<std::int32_t>(somme);
}

#ifdef FONCTION_NOYAUX_X86

std::uint32_t reduire(__m128i voies) noexcept
{
    voies = _mm_add_epi32(voies, _mm_shuffle_epi32(voies, _MM_SHUFFLE(1, 0, 3, 2)));
    voies = _mm_add_epi32(voies, _mm_shuffle_epi32(voies, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(voies));
}

__attribute__((target("avx2"))) __m256i charger(const std::int32_t* adresse) noexcept
{
    // The intrinsic takes a vector pointer but makes an unaligned load: the cast only fits its signature.
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(adresse)); // NOLINT(*-reinterpret-cast)
}

// Four independent accumulators keep the adds off a single dependency chain, so the loop runs at the
// speed of the loads.

__attribute__((target("avx2"))) std::int32_t sommeAvx2(const std::int32_t* tableau,
                                                       std::int32_t nombre) noexcept
{
    if (nombre <= 0) {
        return 0;
    }
    constexpr std::size_t voies = sizeof(__m256i) / sizeof(std::int32_t);
    const auto taille = static_cast<std::size_t>(nombre);
    __m256i cumul0 = _mm256_setzero_si256();
    __m256i cumul1 = _mm256_setzero_si256();
    __m256i cumul2 = _mm256_setzero_si256();
    __m256i cumul3 = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; taille - i >= 4 * voies; i += 4 * voies) {
        cumul0 = _mm256_add_epi32(cumul0, charger(tableau + i));
        cumul1 = _mm256_add_epi32(cumul1, charger(tableau + i + voies));
        cumul2 = _mm256_add_epi32(cumul2, charger(tableau + i + 2 * voies));
        cumul3 = _mm256_add_epi32(cumul3, charger(tableau + i + 3 * voies));
    }
    for (; taille - i >= voies; i += voies) {
        cumul0 = _mm256_add_epi32(cumul0, charger(tableau + i));
    }
    const __m256i total =
        _mm256_add_epi32(_mm256_add_epi32(cumul0, cumul1), _mm256_add_epi32(cumul2, cumul3));
    std::uint32_t somme =
        reduire(_mm_add_epi32(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1)));
    for (; i < taille; ++i) {
        somme += static_cast<std::uint32_t>(tableau[i]);
    }
    return static_cast<std::int32_t>(somme);
}

__attribute__((target("avx512f"))) std::int32_t sommeAvx512(const std::int32_t* tableau,
                                                            std::int32_t nombre) noexcept
{
    if (nombre <= 0) {
        return 0;
    }
    constexpr std::size_t voies = sizeof(__m512i) / sizeof(std::int32_t);
    const auto taille = static_cast<std::size_t>(nombre);
    __m512i cumul0 = _mm512_setzero_si512();
    __m512i cumul1 = _mm512_setzero_si512();
    __m512i cumul2 = _mm512_setzero_si512();
    __m512i cumul3 = _mm512_setzero_si512();
    std::size_t i = 0;
    for (; taille - i >= 4 * voies; i += 4 * voies) {
        cumul0 = _mm512_add_epi32(cumul0, _mm512_loadu_si512(tableau + i));
        cumul1 = _mm512_add_epi32(cumul1, _mm512_loadu_si512(tableau + i + voies));
        cumul2 = _mm512_add_epi32(cumul2, _mm512_loadu_si512(tableau + i + 2 * voies));
        cumul3 = _mm512_add_epi32(cumul3, _mm512_loadu_si512(tableau + i + 3 * voies));
    }
    for (; taille - i >= voies; i += voies) {
        cumul0 = _mm512_add_epi32(cumul0, _mm512_loadu_si512(tableau + i));
    }
    // The last few elements in one masked load, which reads nothing past the end of the array.
    const auto masque = static_cast<__mmask16>((1U << (taille - i)) - 1U);
    cumul1 = _mm512_add_epi32(cumul1, _mm512_maskz_loadu_epi32(masque, tableau + i));
    const __m512i total =
        _mm512_add_epi32(_mm512_add_epi32(cumul0, cumul1), _mm512_add_epi32(cumul2, cumul3));
    // Zero-masked extracts: the plain halving intrinsics trip a false uninitialised-value warning in GCC 12.
    constexpr __mmask8 quatreMots = 0xF;
    const __m256i moitie = _mm256_add_epi32(_mm512_maskz_extracti64x4_epi64(quatreMots, total, 0),
                                            _mm512_maskz_extracti64x4_epi64(quatreMots, total, 1));
    return static_cast<std::int32_t>(
        reduire(_mm_add_epi32(_mm256_castsi256_si128(moitie), _mm256_extracti128_si256(moitie, 1))));
}

#endif

} // namespace

std::int32_t sommeTab(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
#ifdef FONCTION_NOYAUX_X86
    // Each test reads a flag that the C runtime set at start-up: a load and a branch, no CPUID.
    if (__builtin_cpu_supports("avx512f")) {
        return sommeAvx512(tableau, nombre);
    }
    if (__builtin_cpu_supports("avx2")) {
        return sommeAvx2(tableau, nombre);
    }
#endif
    return sommePortable(tableau, nombre);
}

std::int32_t multiplication(std::int32_t premier, std::int32_t second) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(premier) *
                                     static_cast<std::uint32_t>(second));
}
