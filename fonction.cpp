#include "fonction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// Signed overflow is undefined, unsigned arithmetic is modulo 2^32: the work is done unsigned and converted
// back, which C++20 defines as the two's-complement value of the low 32 bits. The vector adds below are
// unsigned lane-wise adds too, so every variant wraps the same way.

// A portable build targets the x86-64 baseline (SSE2). On x86-64 with GCC or Clang, sommeTab also carries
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

// How many leading elements, at most `taille`, come before the first boundary of `alignement` bytes. A
// vector load that straddles two cache lines costs two, so the kernels take these elements apart and make
// every load of their main loops aligned.
template <std::size_t alignement>
std::size_t avantFrontiere(const std::int32_t* tableau, std::size_t taille) noexcept
{
    constexpr std::size_t voies = alignement / sizeof(std::int32_t);
    const std::size_t decalage = (std::bit_cast<std::uintptr_t>(tableau) % alignement) / sizeof(std::int32_t);
    return std::min(taille, (voies - decalage) % voies);
}

// Below this many elements, the fixed costs of a wide kernel (choosing it, the call, its head and tail, four
// accumulators) outweigh its width: short arrays take SSE2, which every x86-64 CPU has, straight away. Two
// accumulators of four lanes keep up with the one of eight that a compiler gives a plain loop for AVX2.
constexpr std::int32_t seuilCourt = 64;

inline __m128i chargerSse2(const std::int32_t* adresse) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(adresse)); // NOLINT(*-reinterpret-cast)
}

// Eight lanes from `masquesFin.data() + k`, for k up to 8, have their last k lanes set.
alignas(64) constexpr std::array<std::int32_t, 16> masquesFin{0,  0,  0,  0,  0,  0,  0,  0,
                                                              -1, -1, -1, -1, -1, -1, -1, -1};

// The four elements from `fin - recul`, of which only those among the last `reste` before `fin` are kept.
// The last elements of an array are inside it whatever its length, so its end can be read as the end of a
// load of its last four or eight, with the lanes already counted masked off: there is no scalar tail.
inline __m128i chargerFin(const std::int32_t* fin, std::size_t recul, std::size_t reste) noexcept
{
    return _mm_and_si128(chargerSse2(fin - recul),
                         chargerSse2(masquesFin.data() + masquesFin.size() / 2 - recul + reste));
}

// Built for short arrays, right for any.
inline std::int32_t sommeSse2(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    if (nombre <= 0) {
        return 0;
    }
    constexpr std::size_t voies = sizeof(__m128i) / sizeof(std::int32_t);
    const auto taille = static_cast<std::size_t>(nombre);
    const std::int32_t* const fin = tableau + taille;
    if (taille < voies) {
        auto somme = static_cast<std::uint32_t>(tableau[0]);
        if (taille > 1) {
            somme += static_cast<std::uint32_t>(tableau[1]);
        }
        if (taille > 2) {
            somme += static_cast<std::uint32_t>(tableau[2]);
        }
        return static_cast<std::int32_t>(somme);
    }
    if (taille < 2 * voies) {
        const __m128i tete = chargerSse2(tableau);
        return static_cast<std::int32_t>(
            reduire(_mm_add_epi32(tete, chargerFin(fin, voies, taille - voies))));
    }
    // The last 0 to 7 elements, as the end of a load of the last eight; they are known from the length
    // alone, so these loads need not wait for the loop.
    const std::size_t reste = taille % (2 * voies);
    __m128i cumul0 = chargerFin(fin, 2 * voies, reste);
    __m128i cumul1 = chargerFin(fin, voies, reste);
    for (const std::int32_t* element = tableau; element != fin - reste; element += 2 * voies) {
        cumul0 = _mm_add_epi32(cumul0, chargerSse2(element));
        cumul1 = _mm_add_epi32(cumul1, chargerSse2(element + voies));
    }
    return static_cast<std::int32_t>(reduire(_mm_add_epi32(cumul0, cumul1)));
}

// From this many elements (16 MiB) on, an array outgrows the last-level cache of most CPUs and the sum waits
// on memory. There the AVX-512 kernel streamed about 10% slower than the AVX2 one on AMD Zen 4, while in
// cache it is as fast or faster, so large arrays take the AVX2 kernel even where AVX-512 exists.
constexpr std::int32_t seuilMemoire = std::int32_t{1} << 22;

__attribute__((target("avx2"))) __m256i charger(const std::int32_t* adresse) noexcept
{
    // The intrinsic takes a vector pointer, so the cast only fits its signature.
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(adresse)); // NOLINT(*-reinterpret-cast)
}

// The eight elements from `masquesAvx2 + 8 - k` have their first k lanes set: the mask of a load of the
// first k elements of a vector.
alignas(64) constexpr std::array<std::int32_t, 16> masquesAvx2{-1, -1, -1, -1, -1, -1, -1, -1};

// The first `elements` (at most 8) elements from `adresse`, the other lanes zero. A masked load reads nothing
// outside its mask, so the head and the tail of an array need no scalar loop.
__attribute__((target("avx2"))) __m256i chargerPremiers(const std::int32_t* adresse,
                                                        std::size_t elements) noexcept
{
    const __m256i masque = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(masquesAvx2.data() + 8 - elements)); // NOLINT(*-reinterpret-cast)
    return _mm256_maskload_epi32(adresse, masque);
}

// Four independent accumulators keep the adds off a single dependency chain, so the loops run at the
// speed of the loads.

__attribute__((target("avx2"))) std::int32_t sommeAvx2(const std::int32_t* tableau,
                                                       std::int32_t nombre) noexcept
{
    if (nombre <= 0) {
        return 0;
    }
    constexpr std::size_t voies = sizeof(__m256i) / sizeof(std::int32_t);
    const auto taille = static_cast<std::size_t>(nombre);
    // The head, up to the first 32-byte boundary, and the tail, after the last whole vector, are known from
    // the address and the length alone, so their loads need not wait for the loops.
    const std::size_t tete = avantFrontiere<sizeof(__m256i)>(tableau, taille);
    const std::size_t corps = taille - (taille - tete) % voies;
    __m256i cumul0 = chargerPremiers(tableau, tete);
    __m256i cumul1 = chargerPremiers(tableau + corps, taille - corps);
    __m256i cumul2 = _mm256_setzero_si256();
    __m256i cumul3 = _mm256_setzero_si256();
    std::size_t i = tete;
    for (; corps - i >= 4 * voies; i += 4 * voies) {
        cumul0 = _mm256_add_epi32(cumul0, charger(tableau + i));
        cumul1 = _mm256_add_epi32(cumul1, charger(tableau + i + voies));
        cumul2 = _mm256_add_epi32(cumul2, charger(tableau + i + 2 * voies));
        cumul3 = _mm256_add_epi32(cumul3, charger(tableau + i + 3 * voies));
    }
    for (; i != corps; i += voies) {
        cumul0 = _mm256_add_epi32(cumul0, charger(tableau + i));
    }
    const __m256i total =
        _mm256_add_epi32(_mm256_add_epi32(cumul0, cumul1), _mm256_add_epi32(cumul2, cumul3));
    return static_cast<std::int32_t>(
        reduire(_mm_add_epi32(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1))));
}

__attribute__((target("avx512f"))) std::int32_t sommeAvx512(const std::int32_t* tableau,
                                                            std::int32_t nombre) noexcept
{
    if (nombre <= 0) {
        return 0;
    }
    constexpr std::size_t voies = sizeof(__m512i) / sizeof(std::int32_t);
    const auto taille = static_cast<std::size_t>(nombre);
    // The head and the tail are masked loads, which read nothing outside the array.
    const auto masque = [](std::size_t elements) noexcept {
        return static_cast<__mmask16>((1U << elements) - 1U);
    };
    std::size_t i = avantFrontiere<sizeof(__m512i)>(tableau, taille);
    __m512i cumul0 = _mm512_maskz_loadu_epi32(masque(i), tableau);
    __m512i cumul1 = _mm512_setzero_si512();
    __m512i cumul2 = _mm512_setzero_si512();
    __m512i cumul3 = _mm512_setzero_si512();
    for (; taille - i >= 4 * voies; i += 4 * voies) {
        cumul0 = _mm512_add_epi32(cumul0, _mm512_load_si512(tableau + i));
        cumul1 = _mm512_add_epi32(cumul1, _mm512_load_si512(tableau + i + voies));
        cumul2 = _mm512_add_epi32(cumul2, _mm512_load_si512(tableau + i + 2 * voies));
        cumul3 = _mm512_add_epi32(cumul3, _mm512_load_si512(tableau + i + 3 * voies));
    }
    for (; taille - i >= voies; i += voies) {
        cumul0 = _mm512_add_epi32(cumul0, _mm512_load_si512(tableau + i));
    }
    cumul1 = _mm512_add_epi32(cumul1, _mm512_maskz_loadu_epi32(masque(taille - i), tableau + i));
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
    if (nombre < seuilCourt) {
        return sommeSse2(tableau, nombre);
    }
    // Each test reads a flag that the compiler's runtime set at start-up: a load and a branch, no CPUID.
    if (__builtin_cpu_supports("avx512f") && nombre < seuilMemoire) {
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
