// A differential fuzz target (libFuzzer): every kernel of sommeTab that this CPU can run, and sommeTab
// itself, against an obviously right 64-bit sum, and multiplication against a 64-bit product.
//
// Input: one byte for the start's offset within a cache line, then the array's elements, four bytes each;
// the first two elements also serve as the factors of a product. The array sits at the end of a block of
// exactly its size, so the address sanitizer catches a read past it, and the elements before it in the block
// hold a guard value, which a kernel that reads before the start adds in.
#include "reference.h"
#include "variantes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille == 0) {
        return 0;
    }
    const std::size_t decalage = donnees[0] % elementsParLigne;
    const std::size_t nombre = (taille - 1) / sizeof(std::int32_t);

    const reference::BlocAligne bloc(decalage + nombre);
    std::int32_t* const tableau = bloc.debut() + decalage;
    for (std::size_t i = 0; i < decalage; ++i) {
        bloc.debut()[i] = garde;
    }
    if (nombre > 0) {
        std::memcpy(tableau, donnees + 1, nombre * sizeof(std::int32_t));
    }

    const std::int32_t attendu = reference::sommeExacte(tableau, nombre);
    const auto compte = static_cast<std::int32_t>(nombre);
    verifier(sommeTab(tableau, compte) == attendu, "sommeTab", nombre, decalage);
    for (const variantes::Variante& variante : variantes::toutes()) {
        if (variante.disponible) {
            verifier(variante.somme(tableau, compte) == attendu, variante.nom, nombre, decalage);
        }
    }
    // A count of zero or less reads nothing: not even a null pointer is followed.
    verifier(sommeTab(nullptr, -compte) == 0, "sommeTab of a negative count", nombre, decalage);

    if (nombre >= 2) {
        const std::int64_t produit = std::int64_t{tableau[0]} * tableau[1];
        verifier(multiplication(tableau[0], tableau[1]) ==
                     static_cast<std::int32_t>(static_cast<std::uint64_t>(produit)),
                 "multiplication", nombre, decalage);
    }
    return 0;
}
