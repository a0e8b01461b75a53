// SPDX-License-Identifier: MIT
// fonction 1.0.0, the integer functions of somme: sommeTab and multiplication (see fonction.h).
#include "fonction.h"

// The header is plain C++11; this file needs C++20, whose conversions to a signed type keep the low bits.
#if __cplusplus < 202002L && (!defined(_MSVC_LANG) || _MSVC_LANG < 202002L)
#error "fonction.cpp needs C++20: compile it with -std=c++20 (or /std:c++20)"
#else

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// ==========================================================================================================
// The contract
// ==========================================================================================================
// sommeTab(tableau, nombre) is the sum of the first `nombre` elements, and multiplication(premier, second)
// the product, both modulo 2^32, as two's complement: the work is done unsigned, whose arithmetic wraps,
// and converted back, which C++20 defines as the signed value of the low 32 bits. The vector adds are
// unsigned lane-wise adds too, so every kernel wraps the same way. A count of zero or less reads nothing.
// Any address is summed right, also one that is no multiple of four. No load, not even a masked one,
// touches a byte outside the array, whatever is mapped around it; nothing is written, nothing allocated,
// and any number of threads may call both functions at once.

// ==========================================================================================================
// The map of this file
// ==========================================================================================================
// 1. Detection: which kernels this build carries, from the target and the compiler; FONCTION_PORTABLE
//    leaves them all out. A compiler that targets the Microsoft ABI, and every architecture without a
//    section below, gets the portable loop.
// 2. The wrapping operations and the portable loop, which every build has, and the kernels that the CPU
//    may lack, asked once.
// 3. The pieces that several architectures' kernels share: arrays of up to four vectors, the masks, the
//    four-lane blocks, and four lanes in the compiler's generic vectors.
// 4. x86: SSE2, AVX2 and AVX-512 kernels, and the choice among them per call, from the kind of CPU, read
//    once from the features that the compiler's runtime read at start-up (__builtin_cpu_supports, which GCC
//    and Clang have on x86 but which __has_builtin does not report) and kept in one byte. 32-bit x86 takes
//    the same kernels; where SSE2 is not in its baseline, as in Debian's i686, the long arrays take them only
//    on a CPU that has it.
// 5. aarch64: NEON, in its baseline, and SVE for long arrays where its vectors are wider, as the Linux
//    auxiliary vector says.
// 6. s390x: a kernel for the z13's vector facility, which Debian's baseline, the z196, lacks, for long
//    arrays where the auxiliary vector reports it.
// 7. ppc64: VSX, in the POWER8's baseline.
// 8. 32-bit Arm: NEON, for long arrays where the auxiliary vector reports it, unless the baseline has it.
// 9. riscv64: the vector extension, for long arrays where the auxiliary vector reports it.
// 10. WebAssembly: SIMD128, where the module is built with it.
// 11. The public functions.
// Each architecture's section begins with its thresholds and ends in the one function that sommeTab calls.
// Where a kernel for long arrays is one that the CPU may lack (SVE, the z13's, 32-bit Arm's NEON, RISC-V's
// V), the auxiliary vector's answer is asked at the first long array and kept in one variable (NoyauDemande,
// section 2), which every thread reads and writes race-free; x86 keeps its kind of CPU the same way, in a
// byte. That variable, on each architecture, is the module's only state.
//
// The words of the kernels:
// - a width (Largeur): the primitives of one vector type, for the loops written once over them (the concepts
//   in section 3 list them): charger (load), ajouter (add), garder... (keep some lanes, clear the others),
//   conclure (add the lanes into one sum);
// - voies: the lanes of a vector, one element each;
// - tete and queue: the first and the last whole vector of an array, of which only the lanes not counted
//   elsewhere are kept;
// - bloc: four vectors, one into each of four sums (cumul0 to cumul3), which keep the adds off one chain;
// - plusEtroite: the narrower kernel to which a width hands the arrays too short for it;
// - seuil, plage: the length from which a kernel takes over, the lengths that it takes.

// ==========================================================================================================
// 1. Detection
// ==========================================================================================================
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#if defined(FONCTION_PORTABLE)
// The portable loop alone, on any target: the switch that a build defines to leave every kernel out.
#elif ((defined(__x86_64__) && defined(__SSE2__)) || defined(__i386__)) && defined(__has_attribute) &&       \
    !defined(_MSC_VER)
#if __has_attribute(target) && __has_attribute(always_inline) && __has_include(<immintrin.h>)
#define FONCTION_NOYAUX_X86
#include <immintrin.h>

#include <atomic>
#endif
#elif defined(__aarch64__) && defined(__ARM_NEON) && !defined(__AARCH64EB__) && defined(__has_attribute)
#if __has_attribute(always_inline) && __has_include(<arm_neon.h>)
#define FONCTION_NOYAUX_NEON
#include <arm_neon.h>
#endif
#elif defined(__s390x__) && defined(__linux__) && defined(__GNUC__)
#if __has_include(<sys/auxv.h>)
#define FONCTION_NOYAU_Z13
#include <sys/auxv.h>

#include <atomic>
#ifndef HWCAP_S390_VX
#define HWCAP_S390_VX 2048UL
#endif
#endif
#elif defined(__powerpc64__) && defined(__VSX__) && defined(__LITTLE_ENDIAN__) && defined(__GNUC__)
// VSX is in the baseline of the POWER8, Debian's ppc64el: the little-endian machine is the one whose kernel
// is tested.
#define FONCTION_NOYAU_VSX
#elif defined(__arm__) && defined(__linux__) && defined(__GNUC__) && !defined(__ARMEB__) &&                  \
    defined(__ARM_FP) && __ARM_ARCH >= 7 && defined(__ARM_ARCH_PROFILE) && __ARM_ARCH_PROFILE == 'A'
// 32-bit Arm: NEON is optional on the ARMv7-A, as in Debian's armhf; a build whose baseline lacks it asks the
// auxiliary vector whether the CPU has it.
#if defined(__ARM_NEON)
#define FONCTION_NOYAU_NEON32
#elif __has_include(<sys/auxv.h>)
#define FONCTION_NOYAU_NEON32
#define FONCTION_NEON32_DEMANDE
#include <sys/auxv.h>

#include <atomic>
#ifndef HWCAP_ARM_NEON
#define HWCAP_ARM_NEON 4096UL
#endif
#endif
#elif defined(__riscv) && __riscv_xlen == 64 && defined(__linux__) && defined(__GNUC__) &&                   \
    (!defined(__clang__) || __clang_major__ >= 19)
// RISC-V: the vector extension, V 1.0, is optional, as the auxiliary vector says. GCC 12 has no intrinsics
// for it, so its kernel is assembly, which the assembler takes for V whatever the baseline. Clang 14's
// assembler knows no `.option arch`, nor, in a baseline with V, the names vl and vtype; of the versions
// between 14 and 19, none was tried, so they take the portable loop.
#if __has_include(<sys/auxv.h>)
#define FONCTION_NOYAU_RVV
#include <sys/auxv.h>

#include <atomic>
#endif
#elif defined(__wasm_simd128__)
// WebAssembly, built with its 128-bit vectors (-msimd128), as every compiler for it says: an engine that runs
// the module runs them.
#define FONCTION_NOYAU_SIMD128
#endif
#if defined(FONCTION_NOYAU_Z13) || defined(FONCTION_NOYAU_VSX) || defined(FONCTION_NOYAU_NEON32) ||          \
    defined(FONCTION_NOYAU_SIMD128)
#define FONCTION_VECTEURS_GENERIQUES
#endif
#if defined(FONCTION_NOYAUX_NEON) || defined(FONCTION_VECTEURS_GENERIQUES)
#define FONCTION_NOYAUX_QUATRE_VOIES
#endif
#if defined(FONCTION_NOYAUX_X86) || defined(FONCTION_NOYAUX_QUATRE_VOIES)
#define FONCTION_NOYAUX_VECTORIELS
#endif
// GCC, and Clang from 19, also build an SVE kernel into this baseline file, for long arrays on CPUs whose
// SVE vectors are wider than NEON's, which the kernel asks of the Linux auxiliary vector. Clang 14 builds SVE
// code only in a file built for SVE throughout (its arm_sve.h stops otherwise), so it keeps NEON alone; of
// the versions between, none was tried, so they keep NEON too.
#if defined(FONCTION_NOYAUX_NEON) && defined(__linux__) && defined(__GNUC__) &&                              \
    (!defined(__clang__) || __clang_major__ >= 19)
#if __has_include(<arm_sve.h>) && __has_include(<sys/auxv.h>)
#define FONCTION_NOYAU_SVE
#include <arm_sve.h>
#include <sys/auxv.h>

#include <atomic>
#ifndef HWCAP_SVE
#define HWCAP_SVE (1UL << 22)
#endif
#endif
#endif
// The attributes of code that every compiler builds go through macros, empty where the compiler is not GCC
// or Clang: another compiler (Microsoft's, for one) warns of attributes in a namespace it does not know.
#if defined(__GNUC__)
#define FONCTION_SANS_EXCEPTION [[maybe_unused, gnu::nothrow]]
#define FONCTION_EN_LIGNE [[gnu::always_inline, gnu::nothrow]]
#else
#define FONCTION_SANS_EXCEPTION [[maybe_unused]]
#define FONCTION_EN_LIGNE
#endif
// Unsigned arithmetic wraps by definition, yet Clang's -fsanitize=integer reports it too, as a likely
// mistake. The module's few wrapping operations are meant, and only they are left out of its checks.
#if defined(__clang__)
#define FONCTION_MODULO __attribute__((no_sanitize("unsigned-integer-overflow")))
#else
#define FONCTION_MODULO
#endif
// A kernel that the baseline lacks (the z13's; 32-bit Arm's NEON, where the baseline lacks it), and the
// pieces that it takes in, are built for the CPU that has it, in regions of the file: between GCC's target
// pragmas, or, under Clang, which has no such pragmas, with the target attribute given to every function of
// the region. Clang's NEON on 32-bit Arm names what it needs: VFPv3 with its 32 double registers, which
// Debian's baseline, VFPv3-D16, lacks.
#define FONCTION_PRAGMA(texte) _Pragma(#texte)
#if defined(__clang__)
#define FONCTION_CIBLER(pourGcc, pourClang)                                                                  \
    FONCTION_PRAGMA(clang attribute push(__attribute__((target(pourClang))), apply_to = function))
#define FONCTION_FIN_DE_LA_CIBLE FONCTION_PRAGMA(clang attribute pop)
#else
#define FONCTION_CIBLER(pourGcc, pourClang)                                                                  \
    FONCTION_PRAGMA(GCC push_options) FONCTION_PRAGMA(GCC target(pourGcc))
#define FONCTION_FIN_DE_LA_CIBLE FONCTION_PRAGMA(GCC pop_options)
#endif
#if defined(FONCTION_NOYAU_Z13)
#define FONCTION_DEBUT_DE_LA_CIBLE FONCTION_CIBLER("arch=z13", "arch=z13")
#elif defined(FONCTION_NEON32_DEMANDE)
#define FONCTION_DEBUT_DE_LA_CIBLE FONCTION_CIBLER("fpu=neon", "vfp3,vfp3sp,d32,neon")
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)
#if defined(FONCTION_NOYAU_Z13) && !defined(__clang__)
// On s390x GCC tunes the file for the z13, with the z196's instructions still: tuned for the z196, Debian's
// baseline, it spends two instructions on a compare and a branch, which the z196 already does in one, and
// every call makes two or more.
#pragma GCC target("tune=z13")
#endif

namespace {

// ==========================================================================================================
// 2. The wrapping operations and the portable loop
// ==========================================================================================================
// The wrapping operations, modulo 2^32.
[[maybe_unused]] FONCTION_MODULO constexpr std::uint32_t ajouterModulo(std::uint32_t premier,
                                                                       std::uint32_t second)
{
    return premier + second;
}
[[maybe_unused]] FONCTION_MODULO constexpr std::uint32_t soustraireModulo(std::uint32_t premier,
                                                                          std::uint32_t second)
{
    return premier - second;
}
[[maybe_unused]] FONCTION_MODULO constexpr std::uint32_t multiplierModulo(std::uint32_t premier,
                                                                          std::uint32_t second)
{
    return premier * second;
}

// The kernels, and the functions that sommeTab calls or takes in, are nothrow rather than noexcept: the
// intrinsics are not declared to throw nothing, and a noexcept function that calls them keeps a reference to
// the C++ runtime's exception personality, even once they are inlined away. So GCC's objects need no C++
// runtime whatever the build; Clang's need it at -O0, unless exceptions are off.
// One element, copied as its four bytes: so an address that is no multiple of four, as packed records and
// network buffers give, is read right too, where a load through an std::int32_t pointer may not read it. On
// the targets that read such addresses (x86, Arm, z/Architecture), the copy is the same single load.
FONCTION_SANS_EXCEPTION inline std::uint32_t lireElement(const std::int32_t* adresse)
{
    std::uint32_t valeur = 0;
    std::memcpy(&valeur, adresse, sizeof valeur);
    return valeur;
}

#if defined(__riscv)
// RISC-V need not read a word from an address that is no multiple of four, so GCC would copy each element
// byte by byte, into a variable of the stack, which the stack protector then guards on every call: the
// arrays at such addresses are read byte by byte in registers, through a packed word, out of the way of the
// aligned ones, the commonest, which are read a word at a time.
[[gnu::noinline, gnu::nothrow]] std::int32_t sommeNonAlignee(const std::int32_t* tableau, std::int32_t nombre)
{
    struct [[gnu::packed, gnu::may_alias]] MotNonAligne { std::uint32_t mot; };
    // NOLINTNEXTLINE(*-reinterpret-cast): the elements as words at any address.
    const auto* const mots = reinterpret_cast<const MotNonAligne*>(tableau);
    std::uint32_t somme = 0;
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme = ajouterModulo(somme, mots[i].mot);
    }
    return static_cast<std::int32_t>(somme);
}
#endif

// Taken into a caller that asks for it whatever its size: riscv64's sommeTab, where GCC would otherwise call
// the portable loop, as its test of the address makes it larger than the others'.
FONCTION_EN_LIGNE inline std::int32_t sommeBoucle(const std::int32_t* tableau, std::int32_t nombre)
{
    std::uint32_t somme = 0;
#if defined(__riscv)
    // NOLINTNEXTLINE(*-reinterpret-cast): the address as a number, to test its alignment.
    if (reinterpret_cast<std::uintptr_t>(tableau) % alignof(std::int32_t) != 0) [[unlikely]] {
        return sommeNonAlignee(tableau, nombre);
    }
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme = ajouterModulo(somme, static_cast<std::uint32_t>(tableau[i]));
    }
#else
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme = ajouterModulo(somme, lireElement(tableau + i));
    }
#endif
    return static_cast<std::int32_t>(somme);
}

FONCTION_SANS_EXCEPTION std::int32_t sommePortable(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeBoucle(tableau, nombre);
}

#if defined(FONCTION_NOYAUX_NEON) || defined(FONCTION_NOYAU_Z13)
// For sommeTab, once it has returned 0 for an empty array. GCC would start every call, the empty ones too,
// with the copies and the widening of the pointer and the count that only the others need; the empty asm
// makes both new values to the compiler, so that this work comes after the test, and the second test, which
// never holds, gives back what the asm hides: that the count is positive.
[[gnu::always_inline]] inline void apresLeVide(const std::int32_t*& tableau, std::int32_t& nombre)
{
    asm("" : "+r"(tableau), "+r"(nombre));
    if (nombre <= 0) {
        __builtin_unreachable();
    }
}
#endif

#if defined(FONCTION_NOYAU_SVE) || defined(FONCTION_NOYAU_Z13) || defined(FONCTION_NEON32_DEMANDE) ||        \
    defined(FONCTION_NOYAU_RVV)

// A kernel for long arrays that the running CPU may lack, as the Linux auxiliary vector tells: `present` is
// asked at the first long array, and the answer kept in one variable, 0 until then, 1 for no, 2 for yes,
// which each later call reads. The accesses are relaxed atomics: every thread that asks finds the same
// answer, so whichever store lands, the value is right, and no access races another. Where the CPUs without
// the kernel are the commonest, sommeTab reads that the answer is not no, then jumps to `longue`; where those
// with it are, it reads a yes itself (`choisir`) and jumps to the kernel. The call that asks is out of line,
// so that no other call needs a frame for it. Built for the baseline, so that on a CPU without the kernel
// nothing here runs an instruction that it lacks.
template <bool (*present)(), std::int32_t (*avec)(const std::int32_t*, std::int32_t),
          std::int32_t (*sans)(const std::int32_t*, std::int32_t)>
struct NoyauDemande {
    // A word, which aarch64 and s390x read and compare in fewer instructions than a byte; a byte on 32-bit
    // Arm, where GCC loads an atomic word into a register that the call must then save.
#ifdef __arm__
    using Reponse = std::uint8_t;
#else
    using Reponse = std::uint32_t;
#endif
    static inline constinit std::atomic<Reponse> reponse{0};

    [[gnu::nothrow]] static bool absent() { return reponse.load(std::memory_order_relaxed) == 1; }

    // The first call asks; its frame, for the call of `present`, is kept off the calls that come after.
    [[gnu::noinline, gnu::nothrow]] static std::int32_t enPremier(const std::int32_t* tableau,
                                                                  std::int32_t nombre)
    {
        const bool oui = present();
        reponse.store(oui ? 2 : 1, std::memory_order_relaxed);
        return oui ? avec(tableau, nombre) : sans(tableau, nombre);
    }

    // A call that has not read a yes: a no, or no answer yet, which it asks for.
    [[gnu::noinline, gnu::nothrow]] static std::int32_t enDemandant(const std::int32_t* tableau,
                                                                    std::int32_t nombre)
    {
        if (absent()) {
            return sans(tableau, nombre);
        }
        return enPremier(tableau, nombre);
    }

    [[gnu::always_inline, gnu::nothrow]] static std::int32_t choisir(const std::int32_t* tableau,
                                                                     std::int32_t nombre)
    {
        if (reponse.load(std::memory_order_relaxed) == 2) {
            return avec(tableau, nombre);
        }
        return enDemandant(tableau, nombre);
    }

    [[gnu::noinline, gnu::nothrow]] static std::int32_t longue(const std::int32_t* tableau,
                                                               std::int32_t nombre)
    {
        return choisir(tableau, nombre);
    }
};

#endif

// ==========================================================================================================
// 3. The pieces that several architectures' kernels share
// ==========================================================================================================
#ifdef FONCTION_NOYAUX_VECTORIELS

// GCC inlines nothing built for the z196 into a function built for the z13, so on s390x these pieces are
// built for the z13; only its kernel calls them. On 32-bit Arm without NEON in the baseline they are built
// for NEON, for the same reason: only the NEON kernel calls them.
#ifdef FONCTION_DEBUT_DE_LA_CIBLE
FONCTION_DEBUT_DE_LA_CIBLE
#endif

// The wrapping add of section 2 once more, for the kernels, always taken in: on s390x this is built for the
// z13, and GCC inlines nothing built for the z196 into a function built for the z13, so the other would
// stay a call.
[[gnu::always_inline]] FONCTION_MODULO inline std::uint32_t ajouterDansUnNoyau(std::uint32_t premier,
                                                                               std::uint32_t second)
{
    return premier + second;
}

// One element, as lireElement reads it, but with the builtin copy: on s390x this is built for the z13, and
// the fortified memcpy for the z196, which GCC would not inline here.
[[gnu::always_inline, gnu::nothrow]] inline std::uint32_t lireOctets(const std::int32_t* adresse)
{
    std::uint32_t valeur = 0;
    __builtin_memcpy(&valeur, adresse, sizeof valeur);
    return valeur;
}

// Arrays of one to three elements, too short for any vector.
[[gnu::always_inline]] inline std::int32_t sommeMinuscule(const std::int32_t* tableau, std::int32_t nombre)
{
    if (nombre <= 0) {
        return 0;
    }
    std::uint32_t somme = lireOctets(tableau);
    if (nombre > 1) {
        somme = ajouterDansUnNoyau(somme, lireOctets(tableau + 1));
    }
    if (nombre > 2) {
        somme = ajouterDansUnNoyau(somme, lireOctets(tableau + 2));
    }
    return static_cast<std::int32_t>(somme);
}

// A vector of four or eight lanes loaded from `masquePremiers(k)` has its first k lanes set; one of `voies`
// lanes, up to sixteen, loaded from `masqueDerniers<voies>(k)` has its last k lanes set.
constexpr std::size_t debutDesUns = 16;
constexpr std::size_t finDesUns = 32;
// Sixteen zeros, sixteen ones, eight zeros.
alignas(64) constexpr std::array<std::int32_t, finDesUns + 8> masques = [] {
    std::array<std::int32_t, finDesUns + 8> table{};
    std::fill(table.begin() + debutDesUns, table.begin() + finDesUns, -1);
    return table;
}();

template <std::size_t voies> const std::int32_t* masqueDerniers(std::size_t elements)
{
    static_assert(voies <= debutDesUns, "the table holds masks of up to sixteen lanes");
    return masques.data() + debutDesUns - voies + elements;
}

// What the loops ask of a width, so that a new width that lacks a primitive fails to compile where it is
// used, with the name of what it lacks. Arrays of up to four vectors, and every width:
template <typename Largeur>
concept LargeurCourte = requires(typename Largeur::Vecteur& vecteur, const typename Largeur::Vecteur& autre,
                                 const std::int32_t* adresse, std::size_t elements)
{
    requires Largeur::voies >= 4;
    Largeur::charger(vecteur, adresse);
    Largeur::ajouter(vecteur, autre);
    Largeur::garderDerniers(vecteur, elements);
    Largeur::garderDerniersDeDeux(vecteur, vecteur, elements);
    {
        Largeur::conclure(autre)
        } -> std::same_as<std::int32_t>;
};

// One to four vectors, with no loop: the first and the last, or the first two and the last two, taken as one
// vector of twice the lanes at each end. Of the last, only the elements not yet counted are kept.
template <LargeurCourte Largeur>
[[gnu::always_inline]] inline std::int32_t sommeQuatreAuPlus(const std::int32_t* tableau, std::size_t taille)
{
    using Vecteur = typename Largeur::Vecteur;
    constexpr std::size_t voies = Largeur::voies;
    Vecteur tete{};
    Vecteur queue{};
    const std::int32_t* const fin = tableau + taille;
    Largeur::charger(tete, tableau);
    Largeur::charger(queue, fin - voies);
    if (taille <= 2 * voies) {
        Largeur::garderDerniers(queue, taille - voies);
        Largeur::ajouter(tete, queue);
        return Largeur::conclure(tete);
    }
    Vecteur second{};
    Vecteur avantDerniere{};
    Largeur::charger(second, tableau + voies);
    Largeur::charger(avantDerniere, fin - 2 * voies);
    Largeur::garderDerniersDeDeux(avantDerniere, queue, taille - 2 * voies);
    Largeur::ajouter(tete, second);
    Largeur::ajouter(avantDerniere, queue);
    Largeur::ajouter(tete, avantDerniere);
    return Largeur::conclure(tete);
}

// Arrays of up to four vectors, taken into the caller whatever the optimisation level: the x86 dispatcher's
// short arrays, and the four-lane kernels' own.
template <LargeurCourte Largeur>
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeCourte(const std::int32_t* tableau,
                                                                     std::int32_t nombre)
{
    // Laid out for the lengths with vectors to add, without moving the others out of the way, as an
    // [[unlikely]] would.
    if (__builtin_expect(static_cast<long>(nombre < static_cast<std::int32_t>(Largeur::voies)), 0) != 0) {
        return sommeMinuscule(tableau, nombre);
    }
    return sommeQuatreAuPlus<Largeur>(tableau, static_cast<std::size_t>(nombre));
}

#ifdef FONCTION_NOYAUX_QUATRE_VOIES

// The lanes kept of the four-lane widths, from the table, through each width's own `garder`.
template <typename Largeur> struct MasquesDeQuatre {
    template <typename Vecteur>
    [[gnu::nothrow]] static void garderDerniers(Vecteur& vecteur, std::size_t elements)
    {
        Largeur::garder(vecteur, masqueDerniers<Largeur::voies>(elements));
    }
    template <typename Vecteur>
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the two halves, in order, as in the x86 widths.
    [[gnu::nothrow]] static void garderDerniersDeDeux(Vecteur& premier, Vecteur& second, std::size_t elements)
    {
        const std::int32_t* const masque = masqueDerniers<2 * Largeur::voies>(elements);
        Largeur::garder(premier, masque);
        Largeur::garder(second, masque + Largeur::voies);
    }
};

// The vector at `curseur`, and the cursor moved past it. A width whose loads take no offset (32-bit Arm's)
// gives its own, which moves the pointer in the load itself: from the loads and offsets of the plain form,
// GCC computes each address with an instruction of its own.
template <typename Largeur, typename Vecteur>
[[gnu::always_inline, gnu::nothrow]] inline void chargerSuivant(Vecteur& vecteur,
                                                                const std::int32_t*& curseur)
{
    if constexpr (requires { Largeur::chargerEtAvancer(vecteur, curseur); }) {
        Largeur::chargerEtAvancer(vecteur, curseur);
    } else {
        Largeur::charger(vecteur, curseur);
        curseur += Largeur::voies;
    }
}

// A block of four vectors, one into each of the four sums, and the cursor moved past it.
template <typename Largeur, typename Vecteur>
[[gnu::always_inline, gnu::nothrow]] inline void
ajouterBloc(Vecteur& cumul0, Vecteur& cumul1, Vecteur& cumul2, Vecteur& cumul3, const std::int32_t*& curseur)
{
    Vecteur valeurs{};
    chargerSuivant<Largeur>(valeurs, curseur);
    Largeur::ajouter(cumul0, valeurs);
    chargerSuivant<Largeur>(valeurs, curseur);
    Largeur::ajouter(cumul1, valeurs);
    chargerSuivant<Largeur>(valeurs, curseur);
    Largeur::ajouter(cumul2, valeurs);
    chargerSuivant<Largeur>(valeurs, curseur);
    Largeur::ajouter(cumul3, valeurs);
}

// Two blocks, and the cursor moved past them. A width that loads both at once (VSX under Clang) gives its own
// load.
template <typename Largeur, typename Vecteur>
[[gnu::always_inline, gnu::nothrow]] inline void ajouterDeuxBlocs(Vecteur& cumul0, Vecteur& cumul1,
                                                                  Vecteur& cumul2, Vecteur& cumul3,
                                                                  const std::int32_t*& curseur)
{
    if constexpr (requires(std::array<Vecteur, 8> & blocs) { Largeur::chargerDeuxBlocs(blocs, curseur); }) {
        std::array<Vecteur, 8> blocs{};
        Largeur::chargerDeuxBlocs(blocs, curseur);
        Largeur::ajouter(cumul0, blocs[0]);
        Largeur::ajouter(cumul1, blocs[1]);
        Largeur::ajouter(cumul2, blocs[2]);
        Largeur::ajouter(cumul3, blocs[3]);
        Largeur::ajouter(cumul0, blocs[4]);
        Largeur::ajouter(cumul1, blocs[5]);
        Largeur::ajouter(cumul2, blocs[6]);
        Largeur::ajouter(cumul3, blocs[7]);
    } else {
        ajouterBloc<Largeur>(cumul0, cumul1, cumul2, cumul3, curseur);
        ajouterBloc<Largeur>(cumul0, cumul1, cumul2, cumul3, curseur);
    }
}

// The four-lane widths' own primitive: keep the lanes that a mask from the table sets; and how many blocks
// their loop takes a turn.
template <typename Largeur>
concept LargeurEnBlocs = LargeurCourte<Largeur> &&
    requires(typename Largeur::Vecteur& vecteur, const std::int32_t* masque)
{
    requires Largeur::voies == 4;
    requires Largeur::blocsParTour == 1 || Largeur::blocsParTour == 2;
    Largeur::garder(vecteur, masque);
};

// The last block of an array, of which only the last `elements`, one to sixteen, are kept, into the four
// sums.
template <LargeurEnBlocs Largeur, typename Vecteur>
[[gnu::always_inline, gnu::nothrow]] inline void
ajouterDernierBloc(Vecteur& cumul0, Vecteur& cumul1, Vecteur& cumul2, Vecteur& cumul3,
                   const std::int32_t* fin, std::size_t elements)
{
    constexpr std::size_t voies = Largeur::voies;
    const std::int32_t* const queue = fin - 4 * voies;
    const std::int32_t* const masque = masqueDerniers<4 * voies>(elements);
    Vecteur valeurs{};
    Largeur::charger(valeurs, queue);
    Largeur::garder(valeurs, masque);
    Largeur::ajouter(cumul0, valeurs);
    Largeur::charger(valeurs, queue + voies);
    Largeur::garder(valeurs, masque + voies);
    Largeur::ajouter(cumul1, valeurs);
    Largeur::charger(valeurs, queue + 2 * voies);
    Largeur::garder(valeurs, masque + 2 * voies);
    Largeur::ajouter(cumul2, valeurs);
    Largeur::charger(valeurs, queue + 3 * voies);
    Largeur::garder(valeurs, masque + 3 * voies);
    Largeur::ajouter(cumul3, valeurs);
}

// The shape for four lanes where no load needs alignment (NEON, z/Architecture's vectors, VSX): up to four
// vectors, the first and the last ones; beyond, blocks of four vectors from the start, with an accumulator
// each, then the rest. No load leaves the array.
template <LargeurEnBlocs Largeur>
[[gnu::always_inline]] inline std::int32_t sommeParBlocs(const std::int32_t* tableau, std::int32_t nombre)
{
    constexpr std::size_t voies = Largeur::voies;
    constexpr std::size_t bloc = 4 * voies;
    if (nombre <= static_cast<std::int32_t>(bloc)) {
        return sommeCourte<Largeur>(tableau, nombre);
    }
    const auto taille = static_cast<std::size_t>(nombre);
    // The first block starts the four sums.
    typename Largeur::Vecteur cumul0{};
    typename Largeur::Vecteur cumul1{};
    typename Largeur::Vecteur cumul2{};
    typename Largeur::Vecteur cumul3{};
    Largeur::charger(cumul0, tableau);
    Largeur::charger(cumul1, tableau + voies);
    Largeur::charger(cumul2, tableau + 2 * voies);
    Largeur::charger(cumul3, tableau + 3 * voies);
    const std::int32_t* bloc0 = tableau + bloc;
    if constexpr (Largeur::blocsParTour == 1) {
        // A block a turn (NEON on aarch64, whose loads go in pairs): the last block is the rest's, with one
        // to sixteen elements of its own, which ran fewer instructions there than shorter tails behind a
        // test.
        const std::int32_t* const finDesBlocs = tableau + (taille - 1) / bloc * bloc;
        while (bloc0 != finDesBlocs) {
            ajouterBloc<Largeur>(cumul0, cumul1, cumul2, cumul3, bloc0);
        }
        ajouterDernierBloc<Largeur>(cumul0, cumul1, cumul2, cumul3, tableau + taille,
                                    static_cast<std::size_t>(tableau + taille - finDesBlocs));
    } else {
        // Two blocks a turn, where loading a vector takes an instruction of its own, which keeps the loop's
        // own instructions to a few per cent; the whole blocks, the first included, and the rest after them,
        // up to a block less one.
        const std::size_t blocs = taille / bloc;
        std::size_t reste = taille % bloc;
        // Counted down: where the CPU counts down and branches in one instruction (brctg, bdnz), and where
        // the count sets the flags that the branch reads (subs), the loop spends the least on itself.
        for (std::size_t tours = (blocs - 1) / 2; tours != 0; --tours) {
            ajouterDeuxBlocs<Largeur>(cumul0, cumul1, cumul2, cumul3, bloc0);
            if constexpr (requires { requires Largeur::curseurCache; }) {
                // An empty asm that hides the cursor's steps from GCC, which on s390x would otherwise work
                // the count of turns out again from the cursor, with five instructions.
                asm("" : "+r"(bloc0));
            }
        }
        // [[likely]], here and below, keeps each piece in line: GCC would otherwise move it out of the way,
        // with a jump back.
        if (blocs % 2 == 0) [[likely]] {
            ajouterBloc<Largeur>(cumul0, cumul1, cumul2, cumul3, bloc0);
        }
        // The rest: two whole vectors where it has more; then, where the width loads the first lanes of a
        // vector alone (z/Architecture's load with length), a whole vector where it has more than one, and
        // that load; elsewhere, the last two vectors of the array, of which only the elements not yet counted
        // are kept.
        if (reste != 0) {
            typename Largeur::Vecteur valeurs{};
            typename Largeur::Vecteur suivantes{};
            if (reste > 2 * voies) [[likely]] {
                chargerSuivant<Largeur>(valeurs, bloc0);
                chargerSuivant<Largeur>(suivantes, bloc0);
                Largeur::ajouter(cumul2, valeurs);
                Largeur::ajouter(cumul3, suivantes);
                reste -= 2 * voies;
            }
            if constexpr (requires { Largeur::chargerPremiers(valeurs, bloc0, reste); }) {
                if (reste > voies) [[likely]] {
                    chargerSuivant<Largeur>(valeurs, bloc0);
                    Largeur::ajouter(cumul1, valeurs);
                    reste -= voies;
                }
                Largeur::chargerPremiers(valeurs, bloc0, reste);
                Largeur::ajouter(cumul0, valeurs);
            } else {
                const std::int32_t* const queue = tableau + (taille - 2 * voies);
                Largeur::charger(valeurs, queue);
                Largeur::charger(suivantes, queue + voies);
                Largeur::garderDerniersDeDeux(valeurs, suivantes, reste);
                Largeur::ajouter(cumul0, valeurs);
                Largeur::ajouter(cumul1, suivantes);
            }
        }
    }
    Largeur::ajouter(cumul0, cumul1);
    Largeur::ajouter(cumul2, cumul3);
    Largeur::ajouter(cumul0, cumul2);
    return Largeur::conclure(cumul0);
}

#ifdef FONCTION_VECTEURS_GENERIQUES

// Four lanes in the compiler's generic vectors, which the compiler builds into the vector instructions of the
// target that the code is built for: z/Architecture's, VSX, 32-bit Arm's NEON, WebAssembly's SIMD128.
template <int blocs> struct QuatreVoies : MasquesDeQuatre<QuatreVoies<blocs>> {
    using Vecteur = std::uint32_t __attribute__((vector_size(16)));
    static constexpr std::size_t voies = sizeof(Vecteur) / sizeof(std::int32_t);
    static constexpr int blocsParTour = blocs;
    // The bytes of `vecteurs` vectors, as any address gives them, for a width whose loads are an asm that
    // reads them: they are its input.
    template <std::size_t vecteurs> struct Octets {
        std::array<std::uint8_t, vecteurs * sizeof(Vecteur)> octets;
    };

    // Copied with the builtin, since a vector load needs no alignment but a vector type's pointer would; on
    // a big-endian machine too, the lanes are then the elements.
    [[gnu::nothrow]] static void charger(Vecteur& vecteur, const std::int32_t* adresse)
    {
        __builtin_memcpy(&vecteur, adresse, sizeof vecteur);
    }
    [[gnu::nothrow]] static void ajouter(Vecteur& cumul, const Vecteur& vecteur) { cumul += vecteur; }
    [[gnu::nothrow]] static void garder(Vecteur& vecteur, const std::int32_t* masque)
    {
        Vecteur bits{};
        __builtin_memcpy(&bits, masque, sizeof bits);
        vecteur &= bits;
    }
    [[gnu::nothrow]] static std::int32_t conclure(const Vecteur& vecteur)
    {
        return static_cast<std::int32_t>(ajouterDansUnNoyau(ajouterDansUnNoyau(vecteur[0], vecteur[1]),
                                                            ajouterDansUnNoyau(vecteur[2], vecteur[3])));
    }
};

#endif

#endif

#ifdef FONCTION_DEBUT_DE_LA_CIBLE
FONCTION_FIN_DE_LA_CIBLE
#endif

#endif

// ==========================================================================================================
// 4. x86: SSE2, AVX2 and AVX-512
// ==========================================================================================================
#ifdef FONCTION_NOYAUX_X86

// Where the AVX-512 kernel takes over from the AVX2 one, in two stretches, both ends included: its arrays of
// up to four vectors and a little more, from `premier` to `dernierCourt` elements; and from `premierLong` to
// `dernier`. Below `premier`, its fixed costs (a head and a tail of sixteen lanes) outweigh its width.
// somme_tranches' kernel mode times each kernel forced through the dispatcher itself, and says where AVX-512
// pays off on the CPU it runs on.
struct PlageAvx512 {
    std::int32_t premier;
    std::int32_t dernierCourt;
    std::int32_t premierLong;
    std::int32_t dernier;
};

// That mode forces the kernels in a copy of this file built with FONCTION_SEUILS_LUS, where the ranges below
// are read from memory where they are used (volatile: as plain variables GCC loaded them all at once, and
// saved registers for them), which the benchmark writes: there a kernel is forced by changing data, not
// code, and what the mode compares is the choice alone.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): a storage class, which no template can give.
#ifdef FONCTION_SEUILS_LUS
#define FONCTION_SEUIL volatile
#define FONCTION_D_APRES_LES_SEUILS inline
#else
#define FONCTION_SEUIL constexpr
#define FONCTION_D_APRES_LES_SEUILS constexpr
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

// AMD: measured on Zen 5 (docs/performance.md has the figures), in the median of three runs of that mode.
// AVX-512 is slower than AVX2 up to 32 elements, about as fast to 47, and faster or as fast from 48 on, out
// to main memory, so its two stretches meet: one from 48 elements to the longest array. (Where the array
// just outgrows the share of the L3 cache that it gets, AVX2 was faster by up to a sixth, but that stretch
// moved by more than a third between runs on the same machine, so no range can follow it.) Zen 4, which
// splits each 512-bit operation in two, takes the same range unmeasured.
FONCTION_SEUIL PlageAvx512 plageAmd{.premier = 48,
                                    .dernierCourt = 103,
                                    .premierLong = 104,
                                    .dernier = std::numeric_limits<std::int32_t>::max()};

// Every other vendor's, Intel's among them: nothing here has measured them, so they keep the ranges that
// sommeTab has had, no more eager for AVX-512. Past 16 MiB the array streams from memory, where the wider
// loads have nothing to gain, and some of Intel's CPUs lower their clock for 512-bit work.
FONCTION_SEUIL PlageAvx512 plageAutres{
    .premier = 64, .dernierCourt = 64, .premierLong = 104, .dernier = (std::int32_t{1} << 22) - 1};

// A threshold's value: the ranges are constants, or, in the benchmark's copy, volatile, where each is read
// once, where it is used.
constexpr std::int32_t valeur(std::int32_t seuil) { return seuil; }

// The shortest array that either kind gives to AVX-512: the shorter ones take AVX2 on every kind, in the
// dispatcher's first test.
FONCTION_D_APRES_LES_SEUILS std::int32_t plusCourtAvx512()
{
    return std::min(valeur(plageAmd.premier), valeur(plageAutres.premier));
}

// Whether a kind whose ranges are `plage` gives an array that the first test has left to AVX-512.
template <typename Plage>
[[gnu::always_inline]] inline bool prendAvx512(const Plage& plage, std::int32_t nombre)
{
    const auto depuis = [nombre](std::int32_t premier) {
        return soustraireModulo(static_cast<std::uint32_t>(nombre), static_cast<std::uint32_t>(premier));
    };
    const std::int32_t premier = plage.premier;
    if (depuis(premier) <= static_cast<std::uint32_t>(plage.dernierCourt - premier)) {
        return true;
    }
    const std::int32_t premierLong = plage.premierLong;
    return depuis(premierLong) <= static_cast<std::uint32_t>(plage.dernier - premierLong);
}

// Upper halves of the vector registers left in use would slow the SSE code that runs next, on many CPUs, for
// as long as they stay so. Clang clears them on the way out of every function that used them. GCC does so
// only with -fexpensive-optimizations, which -O2 and above turn on; every function built for a wide target
// turns it on for itself, so that the members too, out of line at -O0, leave them clear, and at -O1 and -Og
// the kernels are -O1 code with that one instruction more. The optimize attribute is documented as meant
// for debugging, but it is the narrowest way to ask for that pass alone, and the code of -O2 and -O3 is the
// same with and without it. When optimising for size GCC never clears them, so there the kernels do it
// themselves, and take in every member, which would otherwise stay out of line and return without it.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): attributes, which no template can give.
#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE_SIZE__)
#define FONCTION_CIBLE_AVX(cible) __attribute__((target(cible), flatten))
#define FONCTION_VIDER_A_LA_MAIN
#elif defined(__GNUC__) && !defined(__clang__)
#define FONCTION_CIBLE_AVX(cible) __attribute__((target(cible), optimize("expensive-optimizations")))
#else
#define FONCTION_CIBLE_AVX(cible) __attribute__((target(cible)))
#endif
// A call of a few nanoseconds moves by far more than its dispatch costs with where in a cache line the
// linker happens to put the code; the entry points start on a 64-byte boundary, so that every build, with
// CMake or without, gets the same.
#define FONCTION_ALIGNEE __attribute__((aligned(64)))
// Within sommeTab, GCC puts each way to a kernel in a block of a few instructions; one that straddled two
// cache lines slowed every call that jumped to it in one run of somme_tranches' kernel mode, at 1 to 3
// elements, an effect that later runs do not tell apart from their noise. Aligning the blocks that are only
// jumped to, on 32 bytes, keeps each within one line at no cost to any call: the padding lies where no call
// runs through it, and the instructions are the same. The optimize attribute, as for the
// kernels above, is the narrowest way to ask for it. Not when optimising for size, where GCC aligns nothing.
#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__) && !defined(__OPTIMIZE_SIZE__)
#define FONCTION_BLOCS_ALIGNES __attribute__((optimize("align-jumps=32")))
#endif
// SSE2 is in the baseline of x86-64, but not of every 32-bit build: there its code carries its own target.
#ifdef __SSE2__
#define FONCTION_CIBLE_SSE2
#else
#define FONCTION_CIBLE_SSE2 __attribute__((target("sse2")))
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

inline const std::int32_t* masquePremiers(std::size_t elements)
{
    return masques.data() + finDesUns - elements;
}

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

// What the x86 loop asks of a width besides: aligned loads, the head's lanes, and the narrower kernel.
template <typename Largeur>
concept LargeurX86 = LargeurCourte<Largeur> &&
    requires(typename Largeur::Vecteur& vecteur, const std::int32_t* adresse, std::size_t elements,
             std::int32_t nombre)
{
    Largeur::ajouterAligne(vecteur, adresse);
    Largeur::garderPremiers(vecteur, elements);
    {
        Largeur::plusEtroite(adresse, nombre)
        } -> std::same_as<std::int32_t>;
    {
        Largeur::versPlusEtroite(nombre)
        } -> std::same_as<bool>;
    requires Largeur::plusLongPourPlusEtroite < 4 * Largeur::voies;
};

// Whole vectors from the start, one after the other, then the tail: the body's loads need no alignment.
template <LargeurX86 Largeur>
[[gnu::always_inline]] inline std::int32_t
sommeSansAlignement(const std::int32_t* tableau, std::size_t taille, typename Largeur::Vecteur& tete,
                    typename Largeur::Vecteur& queue)
{
    constexpr std::size_t voies = Largeur::voies;
    const std::size_t entiers = taille - taille % voies;
    typename Largeur::Vecteur valeurs{};
    for (std::size_t i = voies; i != entiers; i += voies) {
        Largeur::charger(valeurs, tableau + i);
        Largeur::ajouter(tete, valeurs);
    }
    Largeur::garderDerniers(queue, taille % voies);
    Largeur::ajouter(tete, queue);
    return Largeur::conclure(tete);
}

template <LargeurX86 Largeur>
[[gnu::always_inline]] inline std::int32_t sommeVectorielle(const std::int32_t* tableau, std::int32_t nombre)
{
    using Vecteur = typename Largeur::Vecteur;
    constexpr std::size_t voies = Largeur::voies;
    // Shorter arrays, and counts of zero or less, are a narrower kernel's: those of the SSE2 kernel too short
    // for a vector, those of a wide kernel of two vectors or fewer. The dispatcher sends none of them here,
    // nor any array of four SSE2 vectors or fewer, but the kernels take any count.
    if (Largeur::versPlusEtroite(nombre)) [[unlikely]] {
        return Largeur::plusEtroite(tableau, nombre);
    }
    const auto taille = static_cast<std::size_t>(nombre);
    if (taille <= 4 * voies) {
        return sommeQuatreAuPlus<Largeur>(tableau, taille);
    }
    Vecteur tete{};
    Vecteur queue{};
    Largeur::charger(tete, tableau);
    Largeur::charger(queue, tableau + (taille - voies));
    // A few vectors are summed as they come, as a plain loop would: aligning them would cost more than the
    // loads that straddle two cache lines.
    constexpr std::size_t vecteursSansAlignement = 16;
    if (taille < vecteursSansAlignement * voies) {
        return sommeSansAlignement<Largeur>(tableau, taille, tete, queue);
    }
    // A pointer that is not a multiple of the element's size never reaches a vector boundary; packed records
    // and network buffers make them, and the sum stays right.
    // NOLINTNEXTLINE(*-reinterpret-cast): the address as a number, to align on it.
    const auto adresse = reinterpret_cast<std::uintptr_t>(tableau);
    if (adresse % sizeof(std::int32_t) != 0) [[unlikely]] {
        return sommeSansAlignement<Largeur>(tableau, taille, tete, queue);
    }
    // Beyond, the body's loads are all aligned: one that straddles two cache lines costs two. The head and
    // the tail are known from the address and the length alone, so their loads need not wait for the loop,
    // and four independent accumulators keep the adds off a single dependency chain, so the loop runs at the
    // speed of the loads.
    const std::size_t debut = (voies - (adresse / sizeof(std::int32_t)) % voies) % voies;
    const std::size_t fin = taille - (taille - debut) % voies;
    Largeur::garderPremiers(tete, debut);
    Largeur::garderDerniers(queue, taille - fin);
    Vecteur cumul0 = tete;
    Vecteur cumul1 = queue;
    Vecteur cumul2{};
    Vecteur cumul3{};
    std::size_t i = debut;
    for (; (fin - i) % (4 * voies) != 0; i += voies) {
        Largeur::ajouterAligne(cumul0, tableau + i);
    }
    for (; i != fin; i += 4 * voies) {
        Largeur::ajouterAligne(cumul0, tableau + i);
        Largeur::ajouterAligne(cumul1, tableau + i + voies);
        Largeur::ajouterAligne(cumul2, tableau + i + 2 * voies);
        Largeur::ajouterAligne(cumul3, tableau + i + 3 * voies);
#if defined(__GNUC__) && !defined(__clang__)
        // GCC would keep each sum in two registers and copy one into the other every turn, a third more
        // instructions in the loop; an empty asm that takes and gives the four sums in registers keeps each
        // in one. The vectors left over from the fours come first, so that the sums leave the loop as they
        // go round it.
        asm("" : "+x"(cumul0), "+x"(cumul1), "+x"(cumul2), "+x"(cumul3));
#endif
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
    static constexpr std::size_t plusLongPourPlusEtroite = voies - 1;
    static constexpr bool versPlusEtroite(std::int32_t nombre)
    {
        return nombre <= static_cast<std::int32_t>(plusLongPourPlusEtroite);
    }

    FONCTION_CIBLE_SSE2 static void charger(Vecteur& vecteur, const std::int32_t* adresse)
    {
        vecteur = _mm_loadu_si128(reinterpret_cast<const Vecteur*>(adresse));
    }
    FONCTION_CIBLE_SSE2 static void ajouter(Vecteur& cumul, const Vecteur& vecteur)
    {
        cumul = _mm_add_epi32(cumul, vecteur);
    }
    FONCTION_CIBLE_SSE2 static void ajouterAligne(Vecteur& cumul, const std::int32_t* adresse)
    {
        cumul = _mm_add_epi32(cumul, _mm_load_si128(reinterpret_cast<const Vecteur*>(adresse)));
    }
    FONCTION_CIBLE_SSE2 static void garderPremiers(Vecteur& vecteur, std::size_t elements)
    {
        vecteur = _mm_and_si128(vecteur,
                                _mm_loadu_si128(reinterpret_cast<const Vecteur*>(masquePremiers(elements))));
    }
    FONCTION_CIBLE_SSE2 static void garderDerniers(Vecteur& vecteur, std::size_t elements)
    {
        vecteur = _mm_and_si128(
            vecteur, _mm_loadu_si128(reinterpret_cast<const Vecteur*>(masqueDerniers<voies>(elements))));
    }
    // The last `elements` lanes of the two vectors taken as one of twice the lanes.
    FONCTION_CIBLE_SSE2 static void garderDerniersDeDeux(Vecteur& premier, Vecteur& second,
                                                         std::size_t elements)
    {
        const std::int32_t* const masque = masqueDerniers<2 * voies>(elements);
        premier = _mm_and_si128(premier, _mm_loadu_si128(reinterpret_cast<const Vecteur*>(masque)));
        second = _mm_and_si128(second, _mm_loadu_si128(reinterpret_cast<const Vecteur*>(masque + voies)));
    }
    FONCTION_CIBLE_SSE2 static std::int32_t conclure(const Vecteur& sommes)
    {
        Vecteur vecteur = sommes;
        vecteur = _mm_add_epi32(vecteur, _mm_shuffle_epi32(vecteur, _MM_SHUFFLE(1, 0, 3, 2)));
        vecteur = _mm_add_epi32(vecteur, _mm_shuffle_epi32(vecteur, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(vecteur);
    }
    FONCTION_CIBLE_SSE2 static std::int32_t plusEtroite(const std::int32_t* tableau, std::int32_t nombre)
    {
        return sommeMinuscule(tableau, nombre);
    }
};

// Every x86-64 CPU has SSE2, so there this kernel needs no test of the CPU.
[[gnu::nothrow]] FONCTION_CIBLE_SSE2 inline std::int32_t sommeSse2(const std::int32_t* tableau,
                                                                   std::int32_t nombre)
{
    return sommeVectorielle<Sse2>(tableau, nombre);
}

struct Avx2 {
    using Vecteur = __m256i;
    static constexpr std::size_t voies = sizeof(Vecteur) / sizeof(std::int32_t);
    static constexpr std::size_t plusLongPourPlusEtroite = 2 * voies;
    static constexpr bool versPlusEtroite(std::int32_t nombre)
    {
        return nombre <= static_cast<std::int32_t>(plusLongPourPlusEtroite);
    }

    FONCTION_CIBLE_AVX("avx2") static void charger(Vecteur& vecteur, const std::int32_t* adresse)
    {
        vecteur = _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(adresse));
    }
    FONCTION_CIBLE_AVX("avx2") static void ajouter(Vecteur& cumul, const Vecteur& vecteur)
    {
        cumul = _mm256_add_epi32(cumul, vecteur);
    }
    FONCTION_CIBLE_AVX("avx2") static void ajouterAligne(Vecteur& cumul, const std::int32_t* adresse)
    {
        cumul = _mm256_add_epi32(cumul, _mm256_load_si256(reinterpret_cast<const Vecteur*>(adresse)));
    }
    FONCTION_CIBLE_AVX("avx2") static void garderPremiers(Vecteur& vecteur, std::size_t elements)
    {
        vecteur = _mm256_and_si256(
            vecteur, _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(masquePremiers(elements))));
    }
    FONCTION_CIBLE_AVX("avx2") static void garderDerniers(Vecteur& vecteur, std::size_t elements)
    {
        vecteur = _mm256_and_si256(
            vecteur, _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(masqueDerniers<voies>(elements))));
    }
    FONCTION_CIBLE_AVX("avx2")
    static void garderDerniersDeDeux(Vecteur& premier, Vecteur& second, std::size_t elements)
    {
        const std::int32_t* const masque = masqueDerniers<2 * voies>(elements);
        premier = _mm256_and_si256(premier, _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(masque)));
        second =
            _mm256_and_si256(second, _mm256_loadu_si256(reinterpret_cast<const Vecteur*>(masque + voies)));
    }
    FONCTION_CIBLE_AVX("avx2") static std::int32_t conclure(const Vecteur& vecteur)
    {
        const std::int32_t somme = Sse2::conclure(
            _mm_add_epi32(_mm256_castsi256_si128(vecteur), _mm256_extracti128_si256(vecteur, 1)));
#ifdef FONCTION_VIDER_A_LA_MAIN
        _mm256_zeroupper();
#endif
        return somme;
    }
    FONCTION_CIBLE_AVX("avx2")
    static std::int32_t plusEtroite(const std::int32_t* tableau, std::int32_t nombre)
    {
        return sommeSse2(tableau, nombre);
    }
};

[[gnu::nothrow]] FONCTION_CIBLE_AVX("avx2") FONCTION_ALIGNEE std::int32_t
    sommeAvx2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeVectorielle<Avx2>(tableau, nombre);
}

struct Avx512 {
    using Vecteur = __m512i;
    static constexpr std::size_t voies = sizeof(Vecteur) / sizeof(std::int32_t);
    static constexpr std::size_t plusLongPourPlusEtroite = 2 * voies;
    static constexpr bool versPlusEtroite(std::int32_t nombre)
    {
        return nombre <= static_cast<std::int32_t>(plusLongPourPlusEtroite);
    }

    // Its masks are mask registers rather than vectors from memory.
    static __mmask16 premiers(std::size_t elements) { return static_cast<__mmask16>((1U << elements) - 1U); }

    FONCTION_CIBLE_AVX("avx512f") static void charger(Vecteur& vecteur, const std::int32_t* adresse)
    {
        vecteur = _mm512_loadu_si512(adresse);
    }
    FONCTION_CIBLE_AVX("avx512f") static void ajouter(Vecteur& cumul, const Vecteur& vecteur)
    {
        cumul = _mm512_add_epi32(cumul, vecteur);
    }
    FONCTION_CIBLE_AVX("avx512f") static void ajouterAligne(Vecteur& cumul, const std::int32_t* adresse)
    {
        cumul = _mm512_add_epi32(cumul, _mm512_load_si512(adresse));
    }
    FONCTION_CIBLE_AVX("avx512f") static void garderPremiers(Vecteur& vecteur, std::size_t elements)
    {
        vecteur = _mm512_maskz_mov_epi32(premiers(elements), vecteur);
    }
    FONCTION_CIBLE_AVX("avx512f") static void garderDerniers(Vecteur& vecteur, std::size_t elements)
    {
        vecteur = _mm512_maskz_mov_epi32(static_cast<__mmask16>(~premiers(voies - elements)), vecteur);
    }
    FONCTION_CIBLE_AVX("avx512f")
    static void garderDerniersDeDeux(Vecteur& premier, Vecteur& second, std::size_t elements)
    {
        if (elements >= voies) {
            garderDerniers(premier, elements - voies);
        } else {
            premier = _mm512_setzero_si512();
            garderDerniers(second, elements);
        }
    }
    FONCTION_CIBLE_AVX("avx512f") static std::int32_t conclure(const Vecteur& vecteur)
    {
        // Zero-masked extracts: the plain halving intrinsics trip a false uninitialised-value warning in
        // GCC 12.
        constexpr __mmask8 quatreMots = 0xF;
        return Avx2::conclure(_mm256_add_epi32(_mm512_maskz_extracti64x4_epi64(quatreMots, vecteur, 0),
                                               _mm512_maskz_extracti64x4_epi64(quatreMots, vecteur, 1)));
    }
    FONCTION_CIBLE_AVX("avx512f")
    static std::int32_t plusEtroite(const std::int32_t* tableau, std::int32_t nombre)
    {
        return sommeAvx2(tableau, nombre);
    }
};

// NOLINTEND(*-reinterpret-cast)

[[gnu::nothrow]] FONCTION_CIBLE_AVX("avx512f") FONCTION_ALIGNEE std::int32_t
    sommeAvx512(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeVectorielle<Avx512>(tableau, nombre);
}

// The dispatcher's shape, for whichever kernel `longue` takes the arrays too long to be short: the short
// ones inline, the others a jump. sommeTab is this with the choice of kernel; the benchmark forces each
// kernel through it, so that what it compares is the choice alone.
template <std::int32_t (*longue)(const std::int32_t*, std::int32_t)>
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeX86(const std::int32_t* tableau,
                                                                  std::int32_t nombre)
{
    // Short arrays, the commonest calls, pay for no choice of kernel: up to four SSE2 vectors, SSE2 is as
    // fast as AVX2, and on calls so short the test and the jump of a choice would show.
    if (nombre <= static_cast<std::int32_t>(4 * Sse2::voies)) {
        return sommeCourte<Sse2>(tableau, nombre);
    }
    return longue(tableau, nombre);
}

// Past the short arrays, sommeTab takes the kernel that the CPU's kind of x86 calls for at the array's
// length. The kind is read once from the features that the compiler's runtime read at start-up, and kept in
// one byte: `inconnue` until the first call that needs it. The accesses are relaxed atomics: every thread
// that asks finds the same kind, so whichever store lands, the value is right, and no access races another.
// In order of what the CPU has: every kind from `avx2` on has AVX2.
enum class FamilleX86 : std::uint8_t { inconnue, sse2, avx2, amd, autres };

#ifdef __SSE2__
// Out of line: taken into sommeTab, the SSE2 kernel for the CPUs without AVX2 would double its code.
[[gnu::noinline, gnu::nothrow]] std::int32_t sommeLongueSse2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeSse2(tableau, nombre);
}
#else
// On 32-bit x86 built without SSE2, the choice is itself out of sommeTab's way (sommeAvecSse2, below), which
// takes this in.
[[gnu::nothrow]] FONCTION_CIBLE_SSE2 inline std::int32_t sommeLongueSse2(const std::int32_t* tableau,
                                                                         std::int32_t nombre)
{
    return sommeSse2(tableau, nombre);
}
#endif

struct ChoixX86 {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the kind, kept once asked.
    static inline constinit std::atomic<FamilleX86> famille{FamilleX86::inconnue};

    // From one load of the byte, each kind's way is a few comparisons with constants. In GCC's object code
    // the arrays shorter than either AVX-512 stretch, on a CPU with AVX2, take no branch but the jump to
    // AVX2, and AMD's others one taken branch more; the other kinds pass a test or two more. The layout is
    // read off the object code, not timed.
    // `demander` is whether an unknown kind is asked for: not by the call that has just asked, which would
    // otherwise, unoptimised, be built to call itself.
    template <bool demander>
    [[gnu::always_inline, gnu::nothrow]] static std::int32_t aiguiller(const std::int32_t* tableau,
                                                                       std::int32_t nombre, FamilleX86 choix)
    {
        if (nombre < plusCourtAvx512()) [[likely]] {
            if (choix >= FamilleX86::avx2) [[likely]] {
                return sommeAvx2(tableau, nombre);
            }
        } else if (choix == FamilleX86::amd) [[likely]] {
#ifdef FONCTION_SEUILS_LUS
            if (!prendAvx512(plageAmd, nombre)) {
                return sommeAvx2(tableau, nombre);
            }
#else
            // AMD's stretches meet, from the first length that the test above leaves to the longest array.
            static_assert(plageAmd.premier == plusCourtAvx512() &&
                          plageAmd.dernierCourt + 1 == plageAmd.premierLong &&
                          plageAmd.dernier == std::numeric_limits<std::int32_t>::max());
#endif
            return sommeAvx512(tableau, nombre);
        } else if (choix == FamilleX86::avx2) {
            return sommeAvx2(tableau, nombre);
        } else if (choix == FamilleX86::autres) {
            if (prendAvx512(plageAutres, nombre)) {
                return sommeAvx512(tableau, nombre);
            }
            return sommeAvx2(tableau, nombre);
        }
        if (demander && choix == FamilleX86::inconnue) [[unlikely]] {
            return enPremier(tableau, nombre);
        }
        return sommeLongueSse2(tableau, nombre);
    }

    // The kind of this CPU. The compiler's runtime reads the CPU in a constructor of its own, and a caller's
    // constructor or .preinit_array entry may run first: there the features would all read as absent, and the
    // kind kept would be wrong for the life of the process, so the runtime is made to read them now, which
    // it does once.
    [[gnu::nothrow]] static FamilleX86 lireFamille()
    {
        __builtin_cpu_init();
        if (!__builtin_cpu_supports("avx2")) {
            return FamilleX86::sse2;
        }
        // The AVX-512 kernel uses AVX2 instructions too.
        if (!__builtin_cpu_supports("avx512f")) {
            return FamilleX86::avx2;
        }
        return __builtin_cpu_is("amd") ? FamilleX86::amd : FamilleX86::autres;
    }

    // The first call asks, out of line, so that its frame is kept off the calls that come after. On 32-bit
    // x86 only CPUs with SSE2 reach it.
    [[gnu::noinline, gnu::nothrow]] FONCTION_CIBLE_SSE2 static std::int32_t
    enPremier(const std::int32_t* tableau, std::int32_t nombre)
    {
        const FamilleX86 choix = lireFamille();
        famille.store(choix, std::memory_order_relaxed);
        return aiguiller<false>(tableau, nombre, choix);
    }

    [[gnu::always_inline, gnu::nothrow]] static std::int32_t choisir(const std::int32_t* tableau,
                                                                     std::int32_t nombre)
    {
        return aiguiller<true>(tableau, nombre, famille.load(std::memory_order_relaxed));
    }
};

#ifdef __SSE2__

// What sommeTab is on x86-64, and on 32-bit x86 built with SSE2.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurX86(const std::int32_t* tableau,
                                                                     std::int32_t nombre)
{
    return sommeX86<ChoixX86::choisir>(tableau, nombre);
}

#else

// On 32-bit x86 built without SSE2, the arrays from this many elements on take the kernels where the CPU has
// SSE2, as every x86 CPU since the Pentium 4 does: counted under qemu (bench/compter.sh), from here on the
// kernels run fewer instructions than the plain loop at every length, on a Core 2 as on a Haswell. A CPU
// without SSE2 pays for the test, and for the pointer to the globals that it takes in a position-independent
// build, on arrays long enough to feel it less.
constexpr std::int32_t seuilSse2 = 18;

// Flattened: the choice and the SSE2 kernel, both built for SSE2 here, are taken in whole, so that a CPU with
// SSE2 alone reaches its kernel with no second pointer to the globals. The wider kernels, built for targets
// beyond this one, stay calls.
[[gnu::noinline, gnu::nothrow, gnu::flatten]] FONCTION_CIBLE_SSE2 FONCTION_ALIGNEE std::int32_t
sommeAvecSse2(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeX86<ChoixX86::choisir>(tableau, nombre);
}

// Out of line, so that the short arrays, which read no flag, need no pointer to the globals either: in a
// position-independent build, that takes a call and a saved register.
[[gnu::noinline, gnu::nothrow]] std::int32_t sommeLongueSurI386(const std::int32_t* tableau,
                                                                std::int32_t nombre)
{
    if (__builtin_cpu_supports("sse2")) {
        return sommeAvecSse2(tableau, nombre);
    }
    return sommePortable(tableau, nombre);
}

// What sommeTab is on 32-bit x86 built without SSE2: the plain loop for short arrays, and, on a CPU that
// lacks SSE2, for every array.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurX86(const std::int32_t* tableau,
                                                                     std::int32_t nombre)
{
    if (nombre >= seuilSse2) {
        return sommeLongueSurI386(tableau, nombre);
    }
    return sommePortable(tableau, nombre);
}

#endif

#endif

// ==========================================================================================================
// 5. aarch64: NEON and SVE
// ==========================================================================================================
#ifdef FONCTION_NOYAU_SVE

// From this many elements on, SVE's vectors take the array where they are wider than NEON's. Counted in
// guest instructions (bench/compter.sh --noyaux), the SVE kernel at 256 bits already runs fewer than the
// NEON one from half this length; here, a CPU without wider SVE, the commonest, pays for the test on arrays
// long enough to feel it less.
constexpr std::int32_t seuilSve = 64;

#endif

#ifdef FONCTION_NOYAUX_NEON

struct Neon : MasquesDeQuatre<Neon> {
    using Vecteur = uint32x4_t;
    static constexpr std::size_t voies = 4;
    // Its loads go by pairs (ldp), so one block a turn already spends little on the loop.
    static constexpr int blocsParTour = 1;

    // Loaded as bytes, which need no alignment: the kernel takes addresses that are no multiple of four, as
    // the x86 ones do. On a little-endian machine the lanes are then the elements.
    [[gnu::nothrow]] static void charger(Vecteur& vecteur, const std::int32_t* adresse)
    {
        // NOLINTNEXTLINE(*-reinterpret-cast): the elements as bytes.
        vecteur = vreinterpretq_u32_u8(vld1q_u8(reinterpret_cast<const std::uint8_t*>(adresse)));
    }
    [[gnu::nothrow]] static void ajouter(Vecteur& cumul, const Vecteur& vecteur)
    {
        cumul = vaddq_u32(cumul, vecteur);
    }
    [[gnu::nothrow]] static void garder(Vecteur& vecteur, const std::int32_t* masque)
    {
        vecteur = vandq_u32(vecteur, vreinterpretq_u32_s32(vld1q_s32(masque)));
    }
    [[gnu::nothrow]] static std::int32_t conclure(const Vecteur& vecteur)
    {
        return static_cast<std::int32_t>(vaddvq_u32(vecteur));
    }
};

[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeNeon(const std::int32_t* tableau,
                                                                   std::int32_t nombre)
{
    return sommeParBlocs<Neon>(tableau, nombre);
}

#endif

#ifdef FONCTION_NOYAU_SVE

// Any vector length, which the kernel reads as it runs: whole blocks of four vectors with an accumulator
// each, then what is left a vector at a time, under a predicate that switches off the lanes past the end.
// Lanes switched off read nothing, so no load leaves the array, even against an unmapped page.
[[gnu::nothrow]] __attribute__((target("+sve"))) std::int32_t sommeSve(const std::int32_t* tableau,
                                                                       std::int32_t nombre)
{
    if (nombre <= 0) {
        return 0;
    }
    const auto taille = static_cast<std::uint64_t>(nombre);
    const std::uint64_t voies = svcntw();
    const std::uint64_t bloc = 4 * voies;
    const svbool_t toutes = svptrue_b32();
    // NOLINTNEXTLINE(*-reinterpret-cast): the elements as the unsigned lanes that wrap around.
    const auto* const elements = reinterpret_cast<const std::uint32_t*>(tableau);
    svuint32_t cumul0 = svdup_n_u32(0);
    svuint32_t cumul1 = cumul0;
    svuint32_t cumul2 = cumul0;
    svuint32_t cumul3 = cumul0;
    const std::uint32_t* const finDesBlocs = elements + taille / bloc * bloc;
    for (const std::uint32_t* bloc0 = elements; bloc0 != finDesBlocs; bloc0 += bloc) {
        cumul0 = svadd_u32_x(toutes, cumul0, svld1_u32(toutes, bloc0));
        cumul1 = svadd_u32_x(toutes, cumul1, svld1_vnum_u32(toutes, bloc0, 1));
        cumul2 = svadd_u32_x(toutes, cumul2, svld1_vnum_u32(toutes, bloc0, 2));
        cumul3 = svadd_u32_x(toutes, cumul3, svld1_vnum_u32(toutes, bloc0, 3));
    }
    for (std::uint64_t i = taille / bloc * bloc; i < taille; i += voies) {
        const svbool_t actives = svwhilelt_b32(i, taille);
        cumul0 = svadd_u32_m(actives, cumul0, svld1_u32(actives, elements + i));
    }
    cumul0 = svadd_u32_x(toutes, svadd_u32_x(toutes, cumul0, cumul1), svadd_u32_x(toutes, cumul2, cumul3));
    return static_cast<std::int32_t>(svaddv_u32(toutes, cumul0));
}

[[gnu::nothrow]] __attribute__((target("+sve"))) std::uint64_t voiesSve() { return svcntw(); }

[[gnu::nothrow]] bool sveDisponible() { return (getauxval(AT_HWCAP) & HWCAP_SVE) != 0; }

// Where SVE's vectors are wider than NEON's, as the auxiliary vector and the vector length say.
[[gnu::nothrow]] bool sveLarge() { return sveDisponible() && voiesSve() > Neon::voies; }

using NoyauSve = NoyauDemande<sveLarge, sommeSve, sommeNeon>;

#endif

#ifdef FONCTION_NOYAUX_NEON

// What sommeTab is on aarch64. The empty array first, in a compare and a branch, as in the plain loop; then
// the long ones, which so pay for no other test; then the shortest in the fewest tests: four to eight
// elements in one unsigned test, of which the kernel knows the range, then one to three, and nine to sixteen.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurArm(const std::int32_t* tableau,
                                                                     std::int32_t nombre)
{
    constexpr auto voies = static_cast<std::int32_t>(Neon::voies);
    if (nombre <= 0) {
        return 0;
    }
    apresLeVide(tableau, nombre);
    if (nombre > 4 * voies) {
#ifdef FONCTION_NOYAU_SVE
        // A CPU whose SVE is no wider than NEON, the commonest, pays a load and a branch; the others a jump
        // more.
        if (nombre >= seuilSve && !NoyauSve::absent()) [[unlikely]] {
            return NoyauSve::longue(tableau, nombre);
        }
#endif
        return sommeNeon(tableau, nombre);
    }
    if (static_cast<std::uint32_t>(nombre - voies) <= static_cast<std::uint32_t>(voies)) {
        return sommeQuatreAuPlus<Neon>(tableau, static_cast<std::size_t>(nombre));
    }
    if (nombre < voies) {
        return sommeMinuscule(tableau, nombre);
    }
    return sommeQuatreAuPlus<Neon>(tableau, static_cast<std::size_t>(nombre));
}

#endif

// ==========================================================================================================
// 6. s390x: the z13's vector facility
// ==========================================================================================================
#ifdef FONCTION_NOYAU_Z13

// From this many elements on, arrays take the z13 kernel where the machine has the facility, as every
// machine since the z13 does; there it already runs far fewer guest instructions than the plain loop
// (bench/compter.sh --noyaux). A machine without it pays for the test.
constexpr std::int32_t seuilZ13 = 32;

FONCTION_DEBUT_DE_LA_CIBLE

// The compiler's generic vectors become the z13's vectors only where built for the z13: built for the z196
// they would become pairs of general registers, slower than the plain loop. Two blocks a turn: each load is
// an instruction of its own.
struct Z13 : QuatreVoies<2> {
    // The loop's cursor hidden from GCC's count of the turns (sommeParBlocs).
    static constexpr bool curseurCache = true;
    // The first one to four elements at `adresse`, the other lanes cleared: the load with length reads no
    // byte past the length that it is given.
    [[gnu::nothrow]] static void chargerPremiers(Vecteur& vecteur, const std::int32_t* adresse,
                                                 std::size_t elements)
    {
        const auto dernierOctet = static_cast<unsigned int>(elements * sizeof(std::int32_t) - 1);
        vecteur = reinterpret_cast<Vecteur>(__builtin_s390_vll(dernierOctet, adresse));
    }
    // The four lanes summed into one 128-bit lane, whose low 32 bits, the last word on this big-endian
    // machine, are the sum modulo 2^32: one word leaves the vector, rather than four.
    [[gnu::nothrow]] static std::int32_t conclure(const Vecteur& vecteur)
    {
        const auto somme = reinterpret_cast<Vecteur>(__builtin_s390_vsumqf(vecteur, Vecteur{}));
        return static_cast<std::int32_t>(somme[3]);
    }
};

[[gnu::nothrow]] std::int32_t sommeZ13(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeParBlocs<Z13>(tableau, nombre);
}

FONCTION_FIN_DE_LA_CIBLE

[[gnu::nothrow]] bool vecteursZ13() { return (getauxval(AT_HWCAP) & HWCAP_S390_VX) != 0; }

// Elements one at a time, counted down from their number itself, which GCC would otherwise work out again
// from the addresses.
[[gnu::always_inline]] inline std::uint32_t ajouterUnParUn(std::uint32_t somme, const std::int32_t* tableau,
                                                           std::size_t elements)
{
    for (; elements != 0; --elements) {
        somme = ajouterModulo(somme, lireElement(tableau));
        ++tableau;
    }
    return somme;
}

// The long arrays of a machine without the facility: four elements a turn, which spends fewer instructions
// on the loop itself than the plain loop, and so more than pays for the test that sent them here
// (bench/compter.sh).
[[gnu::nothrow]] std::int32_t sommeParQuatre(const std::int32_t* tableau, std::int32_t nombre)
{
    const auto taille = static_cast<std::size_t>(nombre);
    std::uint32_t somme = 0;
    for (std::size_t tours = taille / 4; tours != 0; --tours) {
        somme = ajouterModulo(somme, lireElement(tableau));
        somme = ajouterModulo(somme, lireElement(tableau + 1));
        somme = ajouterModulo(somme, lireElement(tableau + 2));
        somme = ajouterModulo(somme, lireElement(tableau + 3));
        tableau += 4;
    }
    return static_cast<std::int32_t>(ajouterUnParUn(somme, tableau, taille % 4));
}

using NoyauZ13 = NoyauDemande<vecteursZ13, sommeZ13, sommeParQuatre>;

// What sommeTab is on s390x.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurZ(const std::int32_t* tableau,
                                                                   std::int32_t nombre)
{
    if (nombre <= 0) {
        return 0;
    }
    apresLeVide(tableau, nombre);
    // Every machine since the z13 has the facility: it pays a load and a branch; one without it a jump and a
    // load more.
    if (nombre >= seuilZ13) {
        return NoyauZ13::choisir(tableau, nombre);
    }
    return static_cast<std::int32_t>(ajouterUnParUn(0, tableau, static_cast<std::size_t>(nombre)));
}

#endif

// ==========================================================================================================
// 7. ppc64: VSX
// ==========================================================================================================
#ifdef FONCTION_NOYAU_VSX

// Every load is an instruction of its own, so two blocks a turn.
#if defined(__clang__)
// Clang loads a vector in the elements' order, on this little-endian machine, with a load and a swap of its
// halves, where GCC drops the swap, as the lanes of a sum need no order; its builtin for the load alone
// becomes the same two. Here the load is the instruction alone, in an asm: its lanes are the elements with
// the halves swapped, and the masks' lanes, which go through the same load, are swapped alike.
struct Vsx : QuatreVoies<2>, MasquesDeQuatre<Vsx> {
    using MasquesDeQuatre<Vsx>::garderDerniers;
    using MasquesDeQuatre<Vsx>::garderDerniersDeDeux;
    [[gnu::always_inline, gnu::nothrow]] static void charger(Vecteur& vecteur, const std::int32_t* adresse)
    {
        // NOLINTNEXTLINE(*-reinterpret-cast): the bytes that the load reads.
        const auto& octets = *reinterpret_cast<const Octets<1>*>(adresse);
        asm("lxvd2x %x0, %y1" : "=wa"(vecteur) : "Z"(octets));
    }
    // The loop's two blocks, from one address and seven offsets, which Clang keeps in registers across the
    // loop: from loads of their own, it works out each address with an instruction of its own.
    [[gnu::always_inline, gnu::nothrow]] static void chargerDeuxBlocs(std::array<Vecteur, 8>& blocs,
                                                                      const std::int32_t*& curseur)
    {
        // NOLINTNEXTLINE(*-reinterpret-cast): the bytes that the loads read.
        const auto& octets = *reinterpret_cast<const Octets<8>*>(curseur);
        constexpr long pas = sizeof(Vecteur);
        asm("lxvd2x %x0, 0, %8\n\t"
            "lxvd2x %x1, %8, %9\n\t"
            "lxvd2x %x2, %8, %10\n\t"
            "lxvd2x %x3, %8, %11\n\t"
            "lxvd2x %x4, %8, %12\n\t"
            "lxvd2x %x5, %8, %13\n\t"
            "lxvd2x %x6, %8, %14\n\t"
            "lxvd2x %x7, %8, %15"
            : "=wa"(blocs[0]), "=wa"(blocs[1]), "=wa"(blocs[2]), "=wa"(blocs[3]), "=wa"(blocs[4]),
              "=wa"(blocs[5]), "=wa"(blocs[6]), "=wa"(blocs[7])
            : "b"(curseur), "r"(pas), "r"(2 * pas), "r"(3 * pas), "r"(4 * pas), "r"(5 * pas), "r"(6 * pas),
              "r"(7 * pas), "m"(octets));
        curseur += 8 * voies;
    }
    [[gnu::nothrow]] static void garder(Vecteur& vecteur, const std::int32_t* masque)
    {
        Vecteur bits{};
        charger(bits, masque);
        vecteur &= bits;
    }
};
#else
using Vsx = QuatreVoies<2>;
#endif

// What sommeTab is on ppc64, where VSX is in the baseline: the short arrays inline, as on aarch64.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurPower(const std::int32_t* tableau,
                                                                       std::int32_t nombre)
{
    return sommeParBlocs<Vsx>(tableau, nombre);
}

#endif

// ==========================================================================================================
// 8. 32-bit Arm: NEON
// ==========================================================================================================
#ifdef FONCTION_NOYAU_NEON32

#ifdef FONCTION_NEON32_DEMANDE
// From this many elements on, arrays take the NEON kernel where the CPU has it, as the auxiliary vector says:
// its arrays of up to four vectors, with no loop, then run fewer instructions than the plain loop
// (bench/compter.sh).
constexpr std::int32_t seuilNeon32 = 16;

FONCTION_DEBUT_DE_LA_CIBLE
#endif

// Its loads take no offset, so each moves the pointer on, and two blocks a turn keep the loop's own
// instructions to a few per cent.
struct Neon32 : QuatreVoies<2> {
    [[gnu::always_inline, gnu::nothrow]] static void chargerEtAvancer(Vecteur& vecteur,
                                                                      const std::int32_t*& curseur)
    {
        // NOLINTNEXTLINE(*-reinterpret-cast): the bytes that the load reads.
        const auto& octets = *reinterpret_cast<const Octets<1>*>(curseur);
        asm("vld1.8 {%e0-%f0}, [%1]!" : "=w"(vecteur), "+r"(curseur) : "m"(octets));
    }
};

[[gnu::nothrow]] std::int32_t sommeNeon32(const std::int32_t* tableau, std::int32_t nombre)
{
    return sommeParBlocs<Neon32>(tableau, nombre);
}

#ifdef FONCTION_NEON32_DEMANDE
FONCTION_FIN_DE_LA_CIBLE

[[gnu::nothrow]] bool neon32Disponible() { return (getauxval(AT_HWCAP) & HWCAP_ARM_NEON) != 0; }

using NoyauNeon32 = NoyauDemande<neon32Disponible, sommeNeon32, sommePortable>;
#endif

// What sommeTab is on 32-bit Arm.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurArm32(const std::int32_t* tableau,
                                                                       std::int32_t nombre)
{
#ifdef FONCTION_NEON32_DEMANDE
    // Most CPUs that run armhf have NEON: they pay a load and a branch, those without it a jump and a load
    // more, to a loop of their own (sharing the loop of the short arrays would cost it an instruction an
    // element).
    if (nombre >= seuilNeon32) {
        return NoyauNeon32::choisir(tableau, nombre);
    }
    return sommePortable(tableau, nombre);
#else
    return sommeNeon32(tableau, nombre);
#endif
}

#endif

// ==========================================================================================================
// 9. riscv64: the vector extension
// ==========================================================================================================
#ifdef FONCTION_NOYAU_RVV

// From this many elements on, arrays take the vector kernel where the CPU has the extension: from here on it
// runs fewer instructions than the plain loop even with vectors of 128 bits (bench/compter.sh).
constexpr std::int32_t seuilRvv = 16;

// Any vector length, which the kernel reads as it runs, as SVE's does: turns of two groups of eight vectors,
// each into a sum of its own; then what is left, a group at a time, of which the lanes past the end are
// neither loaded nor added. The elements are loaded as bytes, which need no alignment, and added as 32-bit
// lanes: the vector registers hold the bytes in memory's order. No load leaves the array. The vector
// registers are temporaries that no call preserves, so only a compiler that uses them itself hears of them.
[[gnu::noinline, gnu::nothrow]] std::int32_t sommeRvv(const std::int32_t* tableau, std::int32_t nombre)
{
    if (nombre <= 0) {
        return 0;
    }
    const std::int32_t* curseur = tableau;
    auto reste = static_cast<std::uint64_t>(nombre);
    std::uint64_t voies = 0;
    std::uint64_t octets = 0;
    std::uint64_t parTour = 0;
    std::uint64_t somme = 0;
    asm(".option push\n\t"
        ".option arch, +v\n\t"
        "vsetvli %[voies], zero, e32, m8, ta, ma\n\t"
        "vmv.v.i v0, 0\n\t"
        "vmv.v.i v8, 0\n\t"
        "slli %[octets], %[voies], 2\n\t"
        "slli %[parTour], %[voies], 1\n\t"
        "bltu %[reste], %[parTour], 2f\n"
        "1:\n\t"
        "vl8re8.v v16, (%[curseur])\n\t"
        "add %[curseur], %[curseur], %[octets]\n\t"
        "vl8re8.v v24, (%[curseur])\n\t"
        "add %[curseur], %[curseur], %[octets]\n\t"
        "vadd.vv v0, v0, v16\n\t"
        "vadd.vv v8, v8, v24\n\t"
        "sub %[reste], %[reste], %[parTour]\n\t"
        "bgeu %[reste], %[parTour], 1b\n"
        "2:\n\t"
        "beqz %[reste], 3f\n"
        "4:\n\t"
        // The elements of this group first, then as many bytes, which is never more than a group holds.
        "vsetvli %[parTour], %[reste], e32, m8, ta, ma\n\t"
        "slli %[octets], %[parTour], 2\n\t"
        "vsetvli zero, %[octets], e8, m8, ta, ma\n\t"
        "vle8.v v16, (%[curseur])\n\t"
        // Tail undisturbed: the lanes of the sum past the last element keep what they hold.
        "vsetvli zero, %[parTour], e32, m8, tu, ma\n\t"
        "vadd.vv v0, v0, v16\n\t"
        "add %[curseur], %[curseur], %[octets]\n\t"
        "sub %[reste], %[reste], %[parTour]\n\t"
        "bnez %[reste], 4b\n"
        "3:\n\t"
        "vsetvli %[voies], zero, e32, m8, ta, ma\n\t"
        "vadd.vv v0, v0, v8\n\t"
        "vmv.s.x v16, zero\n\t"
        "vredsum.vs v16, v0, v16\n\t"
        "vmv.x.s %[somme], v16\n\t"
        ".option pop"
        : [curseur] "+r"(curseur), [reste] "+r"(reste), [voies] "=&r"(voies), [octets] "=&r"(octets),
          [parTour] "=&r"(parTour), [somme] "=&r"(somme)
        :
        : "memory"
// GCC 12 defines __riscv_vector for a baseline with V, yet knows none of its registers' names, and, since it
// makes no vector code, uses none of them.
#if defined(__riscv_vector) && (defined(__clang__) || __GNUC__ >= 13)
          ,
          "v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "v11", "v12", "v13", "v14",
          "v15", "v16", "v17", "v18", "v19", "v20", "v21", "v22", "v23", "v24", "v25", "v26", "v27", "v28",
          "v29", "v30", "v31", "vl", "vtype"
#endif
    );
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(somme));
}

// The 'V' bit of the auxiliary vector's HWCAP, one bit per single-letter extension.
[[gnu::nothrow]] bool vecteursRiscV()
{
    constexpr unsigned long extensionV = 1UL << ('V' - 'A');
    return (getauxval(AT_HWCAP) & extensionV) != 0;
}

using NoyauRvv = NoyauDemande<vecteursRiscV, sommeRvv, sommePortable>;

// What sommeTab is on riscv64.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurRiscV(const std::int32_t* tableau,
                                                                       std::int32_t nombre)
{
    // A CPU without the extension pays a load and a branch; one with it a jump more.
    if (nombre >= seuilRvv && !NoyauRvv::absent()) {
        return NoyauRvv::longue(tableau, nombre);
    }
    return sommeBoucle(tableau, nombre);
}

#endif

// ==========================================================================================================
// 10. WebAssembly: SIMD128
// ==========================================================================================================
#ifdef FONCTION_NOYAU_SIMD128

// Two blocks a turn, and the rest after them: with a block a turn and the last one masked, the arrays of 17
// to 64 elements ran slower than the plain loop under node (bench/tranches_wasi.cpp). The lanes are added by
// two shuffles rather than taken out one by one.
struct Simd128 : QuatreVoies<2> {
    [[gnu::nothrow]] static std::int32_t conclure(const Vecteur& vecteur)
    {
        const Vecteur moities = vecteur + __builtin_shufflevector(vecteur, vecteur, 2, 3, 0, 1);
        const Vecteur somme = moities + __builtin_shufflevector(moities, moities, 1, 0, 3, 2);
        return static_cast<std::int32_t>(somme[0]);
    }
};

// What sommeTab is in WebAssembly built with SIMD128: the short arrays inline, as on aarch64.
[[gnu::always_inline, gnu::nothrow]] inline std::int32_t sommeSurWasm(const std::int32_t* tableau,
                                                                      std::int32_t nombre)
{
    return sommeParBlocs<Simd128>(tableau, nombre);
}

#endif

} // namespace

// ==========================================================================================================
// 11. The public functions
// ==========================================================================================================
// Only the x86 kernels were measured to need their entry points aligned, and sommeTab's blocks there.
#ifndef FONCTION_ALIGNEE
#define FONCTION_ALIGNEE // NOLINT(cppcoreguidelines-macro-usage)
#endif
#ifndef FONCTION_BLOCS_ALIGNES
#define FONCTION_BLOCS_ALIGNES // NOLINT(cppcoreguidelines-macro-usage)
#endif

FONCTION_BLOCS_ALIGNES FONCTION_ALIGNEE std::int32_t sommeTab(const std::int32_t* tableau,
                                                              std::int32_t nombre) noexcept
{
#if defined(FONCTION_NOYAUX_X86)
    return sommeSurX86(tableau, nombre);
#elif defined(FONCTION_NOYAUX_NEON)
    return sommeSurArm(tableau, nombre);
#elif defined(FONCTION_NOYAU_Z13)
    return sommeSurZ(tableau, nombre);
#elif defined(FONCTION_NOYAU_VSX)
    return sommeSurPower(tableau, nombre);
#elif defined(FONCTION_NOYAU_NEON32)
    return sommeSurArm32(tableau, nombre);
#elif defined(FONCTION_NOYAU_RVV)
    return sommeSurRiscV(tableau, nombre);
#elif defined(FONCTION_NOYAU_SIMD128)
    return sommeSurWasm(tableau, nombre);
#else
    return sommePortable(tableau, nombre);
#endif
}

std::int32_t multiplication(std::int32_t premier, std::int32_t second) noexcept
{
    return static_cast<std::int32_t>(
        multiplierModulo(static_cast<std::uint32_t>(premier), static_cast<std::uint32_t>(second)));
}
#endif // C++20
