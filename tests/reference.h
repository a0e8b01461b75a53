#ifndef FONCTION_TESTS_REFERENCE_H
#define FONCTION_TESTS_REFERENCE_H

// The cross-check of an array sum against an obviously right reference, shared by the test of the public
// sommeTab, the tests of each of its kernels and the fuzz target, which uses only the reference sum and the
// aligned block.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <vector>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#define FONCTION_TESTS_PAGES_GARDEES
#elif defined(__wasm__)
#define FONCTION_TESTS_PAGES_GARDEES
#elif __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#define FONCTION_TESTS_PAGES_GARDEES
#endif

namespace reference {

using Somme = std::int32_t (*)(const std::int32_t*, std::int32_t);

// An exact 64-bit sum, reduced to 32 bits only at the end: obviously right for a few hundred elements.
inline std::int32_t sommeExacte(const std::int32_t* tableau, std::size_t nombre)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < nombre; ++i) {
        total += tableau[i];
    }
    return static_cast<std::int32_t>(total);
}

// Cache-line-aligned storage of exactly the requested size, so that the address sanitizer (or valgrind)
// catches a read one element past the end.
class BlocAligne {
public:
    static constexpr std::align_val_t alignement{64};

    explicit BlocAligne(std::size_t nombre)
        : debut_(static_cast<std::int32_t*>(::operator new(nombre * sizeof(std::int32_t), alignement)))
    {
    }
    ~BlocAligne() { ::operator delete(debut_, alignement); }
    BlocAligne(const BlocAligne&) = delete;
    BlocAligne& operator=(const BlocAligne&) = delete;

    std::int32_t* debut() const { return debut_; }

private:
    std::int32_t* debut_;
};

// Every length up to a few hundred at every start offset within a cache line covers the head, body and tail
// of any vectorised or unrolled loop. Full-range random values make nearly every addition wrap; arrays of
// only the largest or only the smallest value wrap at every step, in one direction. The elements of the
// block before the array hold random guard values, which a kernel that reads before its start adds in.
inline void verifierChaqueLongueurEtDecalage(Somme somme)
{
    constexpr std::size_t longueurMax = 300;
    constexpr std::size_t decalages = 64 / sizeof(std::int32_t);
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();
    std::mt19937 alea(20261222);
    std::uniform_int_distribution<std::int32_t> valeur(min32, max32);

    enum class Remplissage { hasard, maximum, minimum };
    for (const auto remplissage : {Remplissage::hasard, Remplissage::maximum, Remplissage::minimum}) {
        for (std::size_t decalage = 0; decalage < decalages; ++decalage) {
            for (std::size_t longueur = 0; longueur <= longueurMax; ++longueur) {
                const BlocAligne bloc(decalage + longueur);
                std::int32_t* const tableau = bloc.debut() + decalage;
                for (std::size_t i = 0; i < decalage; ++i) {
                    bloc.debut()[i] = valeur(alea);
                }
                for (std::size_t i = 0; i < longueur; ++i) {
                    tableau[i] = remplissage == Remplissage::hasard    ? valeur(alea)
                                 : remplissage == Remplissage::maximum ? max32
                                                                       : min32;
                }
                ASSERT_EQ(somme(tableau, static_cast<std::int32_t>(longueur)), sommeExacte(tableau, longueur))
                    << "length " << longueur << ", offset " << decalage << ", fill "
                    << static_cast<int>(remplissage);
            }
        }
    }
}

#ifdef FONCTION_TESTS_PAGES_GARDEES

// Three pages, the outer two inaccessible: any read past either edge of the middle one faults. This catches
// an over-read where no sanitizer watches: in an optimised build, inside an emulator, or on Windows.
class PagesGardees {
public:
#ifdef _WIN32
    PagesGardees()
        : taillePage_(taillePage()),
          base_(VirtualAlloc(nullptr, 3 * taillePage_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
    {
        DWORD ancienne = 0;
        pretes_ = base_ != nullptr && VirtualProtect(base_, taillePage_, PAGE_NOACCESS, &ancienne) != 0 &&
                  VirtualProtect(static_cast<char*>(base_) + 2 * taillePage_, taillePage_, PAGE_NOACCESS,
                                 &ancienne) != 0;
    }
    ~PagesGardees()
    {
        if (base_ != nullptr) {
            VirtualFree(base_, 0, MEM_RELEASE);
        }
    }
#elif defined(__wasm__)
    // WebAssembly protects no page, but a load past the end of its memory traps. So the middle page is one
    // that the memory grows by, at its end: a read past it traps, for as long as nothing grows the memory
    // further. A read before it finds the bytes of the page below, which the reference sum catches. The
    // memory does not shrink, so the page stays.
    PagesGardees() : taillePage_(64 * 1024), base_(nullptr)
    {
        const std::size_t pages = __builtin_wasm_memory_grow(0, 1);
        pretes_ = pages != static_cast<std::size_t>(-1);
        if (pretes_) {
            // NOLINTNEXTLINE(*-reinterpret-cast, *-no-int-to-ptr): the new page's address, one page down.
            base_ = reinterpret_cast<void*>(pages * taillePage_ - taillePage_);
        }
    }
    ~PagesGardees() = default;
#else
    PagesGardees()
        : taillePage_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          base_(mmap(nullptr, 3 * taillePage_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        pretes_ = base_ != MAP_FAILED && mprotect(base_, taillePage_, PROT_NONE) == 0 &&
                  mprotect(static_cast<char*>(base_) + 2 * taillePage_, taillePage_, PROT_NONE) == 0;
    }
    ~PagesGardees()
    {
        if (base_ != MAP_FAILED) {
            munmap(base_, 3 * taillePage_);
        }
    }
#endif
    PagesGardees(const PagesGardees&) = delete;
    PagesGardees& operator=(const PagesGardees&) = delete;

    bool pretes() const { return pretes_; }
    // The middle page, as elements.
    std::int32_t* debut() const
    {
        return reinterpret_cast<std::int32_t*>(static_cast<char*>(base_) + taillePage_); // NOLINT
    }
    std::size_t capacite() const { return taillePage_ / sizeof(std::int32_t); }
    // Random values from the full range in every element of the page, the guards of the arrays tested in it.
    void remplir(std::mt19937::result_type graine) const
    {
        std::mt19937 alea(graine);
        std::uniform_int_distribution<std::int32_t> valeur(std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < capacite(); ++i) {
            debut()[i] = valeur(alea);
        }
    }

private:
#ifdef _WIN32
    static std::size_t taillePage()
    {
        SYSTEM_INFO systeme{};
        GetSystemInfo(&systeme);
        return systeme.dwPageSize;
    }
#endif

    std::size_t taillePage_;
    void* base_;
    bool pretes_ = false;
};

// Arrays of every length up to a few hundred, against the start of the page and against its end, at every
// offset within a cache line from that edge. The rest of the page holds random guard values, so a read
// outside the array but inside the page shows in the sum, and one outside the page faults.
inline void verifierAuxBordsDesPages(Somme somme)
{
    constexpr std::size_t longueurMax = 300;
    constexpr std::size_t decalages = 64 / sizeof(std::int32_t);
    const PagesGardees pages;
    ASSERT_TRUE(pages.pretes());
    pages.remplir(4096);
    for (std::size_t decalage = 0; decalage < decalages; ++decalage) {
        for (std::size_t longueur = 0; longueur <= longueurMax; ++longueur) {
            const std::int32_t* const contreLeDebut = pages.debut() + decalage;
            const std::int32_t* const contreLaFin = pages.debut() + pages.capacite() - longueur - decalage;
            const auto nombre = static_cast<std::int32_t>(longueur);
            ASSERT_EQ(somme(contreLeDebut, nombre), sommeExacte(contreLeDebut, longueur))
                << "length " << longueur << ", " << decalage << " elements after the start of a page";
            ASSERT_EQ(somme(contreLaFin, nombre), sommeExacte(contreLaFin, longueur))
                << "length " << longueur << ", " << decalage << " elements before the end of a page";
        }
    }
}

// The same against both edges of the page, from addresses one, two and three bytes past a multiple of four,
// as packed records and network buffers give them, at every length. The reference copies the bytes out
// rather than read through such a pointer; a sum that read an element through it would be reported by the
// undefined-behaviour sanitizer, where alignment matters, or by the target itself.
inline void verifierNonAligne(Somme somme)
{
    constexpr std::size_t longueurMax = 300;
    const PagesGardees pages;
    ASSERT_TRUE(pages.pretes());
    pages.remplir(1);
    // NOLINTNEXTLINE(*-reinterpret-cast): the page as bytes, to start anywhere in it.
    auto* const octets = reinterpret_cast<unsigned char*>(pages.debut());
    const std::size_t tailleOctets = pages.capacite() * sizeof(std::int32_t);
    std::vector<std::int32_t> copie(longueurMax);
    for (std::size_t decalage = 1; decalage < sizeof(std::int32_t); ++decalage) {
        for (std::size_t longueur = 1; longueur <= longueurMax; ++longueur) {
            const std::size_t taille = longueur * sizeof(std::int32_t);
            for (const std::size_t position :
                 {decalage, tailleOctets - taille - decalage, tailleOctets - taille}) {
                if (position % sizeof(std::int32_t) == 0) {
                    continue;
                }
                std::memcpy(copie.data(), octets + position, taille);
                // NOLINTNEXTLINE(*-reinterpret-cast): the misaligned pointer under test.
                const auto* const tableau = reinterpret_cast<const std::int32_t*>(octets + position);
                ASSERT_EQ(somme(tableau, static_cast<std::int32_t>(longueur)),
                          sommeExacte(copie.data(), longueur))
                    << "length " << longueur << ", " << position << " bytes after the start of a page";
            }
        }
    }
}

#endif

} // namespace reference

#endif
