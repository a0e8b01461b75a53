// A differential fuzz target (libFuzzer): every kernel of sommeTab that this CPU can run, and sommeTab
// itself, against an obviously right 64-bit sum, and multiplication against a 64-bit product.
//
// Input: one byte for the start's offset within a cache line, then the array's elements, four bytes each;
// the first two elements also serve as the factors of a product. The array sits at the end of a block of
// exactly its size, so the address sanitizer catches a read past it, and the elements before it in the block
// hold a guard value, which a kernel that reads before the start adds in.
#include "../fonction.cpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t elementsParLigne = 64 / sizeof(std::int32_t);
constexpr std::int32_t garde = 0x5A5A5A5A;

void verifier(bool juste, const char* quoi, std::size_t nombre, std::size_t decalage)
{
    if (!juste) {
        std::fprintf(stderr, "%s is wrong: %zu elements, offset %zu\n", quoi, nombre, decalage);
        std::abort();
    }
}

std::int32_t sommeLarge(const std::int32_t* tableau, std::size_t nombre)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < nombre; ++i) {
        total += tableau[i];
    }
    return static_cast<std::int32_t>(total);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille == 0) {
        return 0;
    }
    const std::size_t decalage = donnees[0] % elementsParLigne;
    const std::size_t nombre = (taille - 1) / sizeof(std::int32_t);

    constexpr std::align_val_t alignement{64};
    auto* const bloc =
        static_cast<std::int32_t*>(::operator new((decalage + nombre) * sizeof(std::int32_t), alignement));
    std::int32_t* const tableau = bloc + decalage;
    for (std::size_t i = 0; i < decalage; ++i) {
        bloc[i] = garde;
    }
    if (nombre > 0) {
        std::memcpy(tableau, donnees + 1, nombre * sizeof(std::int32_t));
    }

    const std::int32_t attendu = sommeLarge(tableau, nombre);
    const auto compte = static_cast<std::int32_t>(nombre);
    verifier(sommeTab(tableau, compte) == attendu, "sommeTab", nombre, decalage);
    verifier(sommePortable(tableau, compte) == attendu, "sommePortable", nombre, decalage);
#ifdef FONCTION_NOYAUX_X86
    verifier(sommeSse2(tableau, compte) == attendu, "sommeSse2", nombre, decalage);
    if (__builtin_cpu_supports("avx2")) {
        verifier(sommeAvx2(tableau, compte) == attendu, "sommeAvx2", nombre, decalage);
    }
    if (__builtin_cpu_supports("avx512f")) {
        verifier(sommeAvx512(tableau, compte) == attendu, "sommeAvx512", nombre, decalage);
    }
#endif
    // A count of zero or less reads nothing: not even a null pointer is followed.
    verifier(sommeTab(nullptr, -compte) == 0, "sommeTab of a negative count", nombre, decalage);

    if (nombre >= 2) {
        const std::int64_t produit = std::int64_t{tableau[0]} * tableau[1];
        verifier(multiplication(tableau[0], tableau[1]) ==
                     static_cast<std::int32_t>(static_cast<std::uint64_t>(produit)),
                 "multiplication", nombre, decalage);
    }
    ::operator delete(bloc, alignement);
    return 0;
}
