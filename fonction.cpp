#include "fonction.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// Signed overflow is undefined, unsigned arithmetic is modulo 2^32: the work is done unsigned and converted
// back, which C++20 defines as the two's-complement value of the low 32 bits. The vector adds below are
// unsigned lane-wise adds too, so every variant wraps the same way.

// A portable build targets the x86-64 baseline (SSE2). On x86-64 with GCC or Clang, sommeTab also carries
// kernels compiled for AVX2 and AVX-512 and picks one per call from the CPU features the compiler's runtime
// has already read, so the module keeps no state of its own. A Clang that targets the Microsoft ABI does not
// link that runtime by default, so it gets the portable loop, as does every other architecture.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(_MSC_VER)
#define FONCTION_NOYAUX_X86
#include <immintrin.h>
#endif

namespace {

[[maybe_unused]] std::int32_t sommePortable(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    std::uint32_t somme = 0;
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme += static_cast<std::uint32_t>(tableau[i]);
    }
    return static_cast<std::int32_t>(somme);
}

#ifdef FONCTION_NOYAUX_X86

// Arrays of one to three elements, too short for any vector.
inline std::int32_t sommeMinuscule(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    if (nombre <= 0) {
        return 0;
    }
    auto somme = static_cast<std::uint32_t>(tableau[0]);
    if (nombre > 1) {
        somme += static_cast<std::uint32_t>(tableau[1]);
    }
    if (nombre > 2) {
        somme += static_cast<std::uint32_t>(tableau[2]);
    }
    return static_cast<std::int32_t>(somme);
}

// A vector of four or eight lanes loaded from `masquePremiers(k)` has its first k lanes set; one loaded from
// `masqueDerniers(voies, k)` has the last k of its `voies` lanes set.
constexpr std::size_t debutDesUns = 8;
constexpr std::size_t finDesUns = 16;
alignas(64) constexpr std::array<std::int32_t, 24> masques{0,  0,  0,  0,  0, 0, 0, 0, -1, -1, -1, -1,
                                                           -1, -1, -1, -1, 0, 0, 0, 0, 0,  0,  0,  0};

inline const std::int32_t* masquePremiers(std::size_t elements) noexcept
{
    return masques.data() + finDesUns - elements;
}

inline const std::int32_t* masqueDerniers(std::size_t voies, std::size_t elements) noexcept
{
    return masques.data() + debutDesUns - voies + elements;
}

// Upper halves of the vector registers left dirty would slow the SSE code that runs next, on many CPUs, for
// as long as they stay so. Clang clears them on the way out of every function. GCC does so only with
// -fexpensive-optimizations, which -O2 and above turn on and which -O1 and -Og, that no macro tells apart
// from -O2, turn on here for the two wide kernels: their code is then the same as at -O2. When optimising
// for size GCC never does, so the kernels clear them themselves.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): attributes, which no template can give.
#if defined(__GNUC__) && !defined(__clang__)
#define FONCTION_CIBLE_AVX(cible) __attribute__((target(cible), optimize("expensive-optimizations")))
#ifdef __OPTIMIZE_SIZE__
#define FONCTION_VIDER_A_LA_MAIN
#endif
#else
#define FONCTION_CIBLE_AVX(cible) __attribute__((target(cible)))
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

// The whole loop, written once for every vector width: what it needs of a width are the members of `Largeur`
// (below). Each width's wrapper carries the width's target, and this body and the members, inlined into it,
// become plain code for that target. The members take and give vectors by reference: a wide vector passed by
// value between this body, built for the baseline, and a member built for a wider target would change the
// calling convention, which both compilers refuse.
//
// Every load lies inside the array, even at its ends, whatever is mapped around it. The head is the first
// whole vector, of which only the elements before the first aligned boundary are kept; the tail is the last
// whole vector, of which only the elements after the body are kept. A vector that touched the next page
// would cost a fault, or, masked, a microcode assist on many CPUs, though it read nothing.
template <typename Largeur>
[[gnu::always_inline]] inline std::int32_t sommeVectorielle(const std::int32_t* tableau,
                                                            std::int32_t nombre) noexcept
{
    using Vecteur = typename Largeur::Vecteur;
    constexpr std::size_t voies = Largeur::voies;
    // Shorter arrays are a narrower kernel's: the dispatcher sends the wide kernels none, the SSE2 one only
    // those of one to three elements.
    if (nombre < static_cast<std::int32_t>(voies)) [[unlikely]] {
        return Largeur::plusEtroite(tableau, nombre);
    }
    const auto taille = static_cast<std::size_t>(nombre);
    Vecteur tete{};
    Vecteur queue{};
    Largeur::charger(tete, tableau);
    Largeur::charger(queue, tableau + (taille - voies));
    if (taille < 2 * voies) {
        Largeur::garderDerniers(queue, taille - voies);
        Largeur::ajouter(tete, queue);
        return Largeur::conclure(tete);
    }
    // A few vectors are summed as they come, as a plain loop would: aligning them would cost more than the
    // loads that straddle two cache lines. With so few turns, the compiler unrolls the loop into a straight
    // run of adds.
    constexpr std::size_t vecteursSansAlignement = 16;
    if (taille < vecteursSansAlignement * voies) {
        const std::size_t entiers = taille - taille % voies;
        Vecteur valeurs{};
        for (std::size_t i = voies; i != entiers; i += voies) {
            Largeur::charger(valeurs, tableau + i);
            Largeur::ajouter(tete, valeurs);
        }
        Largeur::garderDerniers(queue, taille % voies);
        Largeur::ajouter(tete, queue);
        return Largeur::conclure(tete);
    }
    // Beyond, the body's loads are all aligned: one that straddles two cache lines costs two. The head and
    // the tail are known from the address and the length alone, so their loads need not wait for the loop,
    // and four independent accumulators keep the adds off a single dependency chain, so the loop runs at the
    // speed of the loads.
    const std::size_t debut =
        (voies - (std::bit_cast<std::uintptr_t>(tableau) / sizeof(std::int32_t)) % voies) % voies;
    const std::size_t fin = taille - (taille - debut) % voies;
    Largeur::garderPremiers(tete, debut);
    Largeur::garderDerniers(queue, taille - fin);
    Vecteur cumul0 = tete;
    Vecteur cumul1 = queue;
    Vecteur cumul2{};
    Vecteur cumul3{};
    std::size_t i = debut;
    for (; fin - i >= 4 * voies; i += 4 * voies) {
        Largeur::ajouterAligne(cumul0, tableau + i);
        Largeur::ajouterAligne(cumul1, tableau + i + voies);
        Largeur::ajouterAligne(cumul2, tableau + i + 2 * voies);
        Largeur::ajouterAligne(cumul3, tableau + i + 3 * voies);
    }
    for (; i != fin; i += voies) {
        Largeur::ajouterAligne(cumul0, tableau + i);
    }
    Largeur::ajouter(cumul0, cumul1);
    Largeur::ajouter(cumul2, cumul3);
    Largeur::ajouter(cumul0, cumul2);
    return Largeur::conclure(cumul0);
}

// The intrinsics take vector pointers, so the casts in the widths only fit their signatures.
// NOLINTBEGIN(*-reinterpret-cast)

struct Sse2 {
    using Vecteur = __m128i;
    static constexpr std::size_t voies = sizeof(Vecteur) / sizeof(std::int32_t);

    static void charger(Vecteur& vecteur, const std::int32_t* adresse) noexcept
    {
        vecteur = _mm_loadu_si128(reinterpret_cast<const Vecteur*>(adresse));
    }
    static void ajouter(Vecteur& cumul, const Vecteur& vecteur) noexcept
    {
        cumul = _mm_add_epi32(cumul, vecteur);
    }
    static void ajouterAligne(Vecteur& cumul, const std::int32_t* adresse) noexcept
    {
        cumul = _mm_add_epi32(cumul, _mm_load_si128(reinterpret_cast<const Vecteur*>(adresse)));
    }
    static void garderPremiers(Vecteur& vecteur, std::size_t elements) noexcept
    {
        vecteur = _mm_and_si128(vecteur,
                                _mm_loadu_si128(reinterpret_cast<const Vecteur*>(masquePremiers(elements))));
    }
    static void garderDerniers(Vecteur& vecteur, std::size_t elements) noexcept
    {
        vecteur = _mm_and_si128(
            vecteur, _mm_loadu_si128(reinterpret_cast<const Vecteur*>(masqueDerniers(voies, elements))));
    }
    static std::int32_t conclure(Vecteur vecteur) noexcept
    {
        vecteur = _mm_add_epi32(vecteur, _mm_shuffle_epi32(vecteur, _MM_SHUFFLE(1, 0, 3, 2)));
        vecteur = _mm_add_epi32(vecteur, _mm_shuffle_epi32(vecteur, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(vecteur);
    }
    static std::int32_t plusEtroite(const std::int32_t* tableau, std::int32_t nombre) noexcept
    {
        return sommeMinuscule(tableau, nombre);
    }
};

// Every x86-64 CPU has SSE2, so this kernel needs no test of the CPU.
inline std::int32_t sommeSse2(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    return sommeVectorielle<Sse2>(tableau, nombre);
}

struct Avx2 {
    using Vecteur = __m256i;
    static constexpr std::size_t voies = sizeof(Vecteur) / sizeof(std::int32_t);

    __attribute__((target("avx2"))) static void charger(Vecteur& vecteur,
                                                        const std::int32_t* adresse) noexcept
    {
        vecteur = _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(adresse));
    }
    __attribute__((target("avx2"))) static void ajouter(Vecteur& cumul, const Vecteur& vecteur) noexcept
    {
        cumul = _mm256_add_epi32(cumul, vecteur);
    }
    __attribute__((target("avx2"))) static void ajouterAligne(Vecteur& cumul,
                                                              const std::int32_t* adresse) noexcept
    {
        cumul = _mm256_add_epi32(cumul, _mm256_load_si256(reinterpret_cast<const Vecteur*>(adresse)));
    }
    __attribute__((target("avx2"))) static void garderPremiers(Vecteur& vecteur,
                                                               std::size_t elements) noexcept
    {
        vecteur = _mm256_and_si256(
            vecteur, _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(masquePremiers(elements))));
    }
    __attribute__((target("avx2"))) static void garderDerniers(Vecteur& vecteur,
                                                               std::size_t elements) noexcept
    {
        vecteur = _mm256_and_si256(
            vecteur, _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(masqueDerniers(voies, elements))));
    }
    __attribute__((target("avx2"))) static std::int32_t conclure(const Vecteur& vecteur) noexcept
    {
        const std::int32_t somme = Sse2::conclure(
            _mm_add_epi32(_mm256_castsi256_si128(vecteur), _mm256_extracti128_si256(vecteur, 1)));
#ifdef FONCTION_VIDER_A_LA_MAIN
        _mm256_zeroupper();
#endif
        return somme;
    }
    __attribute__((target("avx2"))) static std::int32_t plusEtroite(const std::int32_t* tableau,
                                                                    std::int32_t nombre) noexcept
    {
        return sommeSse2(tableau, nombre);
    }
};

FONCTION_CIBLE_AVX("avx2") std::int32_t sommeAvx2(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    return sommeVectorielle<Avx2>(tableau, nombre);
}

struct Avx512 {
    using Vecteur = __m512i;
    static constexpr std::size_t voies = sizeof(Vecteur) / sizeof(std::int32_t);

    // Its masks are mask registers rather than vectors from memory.
    static __mmask16 premiers(std::size_t elements) noexcept
    {
        return static_cast<__mmask16>((1U << elements) - 1U);
    }

    __attribute__((target("avx512f"))) static void charger(Vecteur& vecteur,
                                                           const std::int32_t* adresse) noexcept
    {
        vecteur = _mm512_loadu_si512(adresse);
    }
    __attribute__((target("avx512f"))) static void ajouter(Vecteur& cumul, const Vecteur& vecteur) noexcept
    {
        cumul = _mm512_add_epi32(cumul, vecteur);
    }
    __attribute__((target("avx512f"))) static void ajouterAligne(Vecteur& cumul,
                                                                 const std::int32_t* adresse) noexcept
    {
        cumul = _mm512_add_epi32(cumul, _mm512_load_si512(adresse));
    }
    __attribute__((target("avx512f"))) static void garderPremiers(Vecteur& vecteur,
                                                                  std::size_t elements) noexcept
    {
        vecteur = _mm512_maskz_mov_epi32(premiers(elements), vecteur);
    }
    __attribute__((target("avx512f"))) static void garderDerniers(Vecteur& vecteur,
                                                                  std::size_t elements) noexcept
    {
        vecteur = _mm512_maskz_mov_epi32(static_cast<__mmask16>(~premiers(voies - elements)), vecteur);
    }
    __attribute__((target("avx512f"))) static std::int32_t conclure(const Vecteur& vecteur) noexcept
    {
        // Zero-masked extracts: the plain halving intrinsics trip a false uninitialised-value warning in
        // GCC 12.
        constexpr __mmask8 quatreMots = 0xF;
        return Avx2::conclure(_mm256_add_epi32(_mm512_maskz_extracti64x4_epi64(quatreMots, vecteur, 0),
                                               _mm512_maskz_extracti64x4_epi64(quatreMots, vecteur, 1)));
    }
    __attribute__((target("avx512f"))) static std::int32_t plusEtroite(const std::int32_t* tableau,
                                                                       std::int32_t nombre) noexcept
    {
        return sommeAvx2(tableau, nombre);
    }
};

// NOLINTEND(*-reinterpret-cast)

FONCTION_CIBLE_AVX("avx512f")
std::int32_t sommeAvx512(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    return sommeVectorielle<Avx512>(tableau, nombre);
}

// From this many elements (16 MiB) on, an array outgrows the last-level cache of most CPUs and the sum waits
// on memory. There the AVX-512 kernel streamed about 10% slower than the AVX2 one on AMD Zen 4, while in
// cache it is as fast or faster, so large arrays take the AVX2 kernel even where AVX-512 exists.
constexpr std::int32_t seuilMemoire = std::int32_t{1} << 22;

// Below this many elements, the fixed costs of the AVX-512 kernel (its head, its tail, four accumulators of
// sixteen lanes) outweigh its width over AVX2's.
constexpr std::int32_t seuilAvx512 = 64;

#endif

} // namespace

std::int32_t sommeTab(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
#ifdef FONCTION_NOYAUX_X86
    // Short arrays, the commonest calls, pay for no choice of kernel: below two AVX2 vectors, SSE2 is as
    // fast, and a call saved is a tenth of the time.
    if (nombre < static_cast<std::int32_t>(2 * Avx2::voies)) {
        return sommeSse2(tableau, nombre);
    }
    // Each test reads a flag that the compiler's runtime set at start-up: a load and a branch, no CPUID. A
    // short array reaches the AVX2 kernel by a single taken jump, the range of the AVX-512 kernel kept off
    // its way.
    if (__builtin_cpu_supports("avx2")) {
        if (nombre >= seuilAvx512 && nombre < seuilMemoire) [[unlikely]] {
            if (__builtin_cpu_supports("avx512f")) {
                return sommeAvx512(tableau, nombre);
            }
        }
        return sommeAvx2(tableau, nombre);
    }
    return sommeSse2(tableau, nombre);
#else
    return sommePortable(tableau, nombre);
#endif
}

std::int32_t multiplication(std::int32_t premier, std::int32_t second) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(premier) *
                                     static_cast<std::uint32_t>(second));
}
