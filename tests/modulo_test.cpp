// Built by Clang with -fsanitize=integer, which also reports the wrap-around of unsigned arithmetic as a
// likely mistake: the module's sums and products wrap on purpose, and a user who builds with that check
// must get no report from them. Every kernel this CPU runs sums arrays whose totals wrap, at every length to
// 300, and the public functions wrap at their edges. Plain C++ rather than GoogleTest, whose own code is no
// business of this check.
#include "variantes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

int main()
{
    constexpr std::int32_t plusGrand = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t plusPetit = std::numeric_limits<std::int32_t>::min();
    int fautes = 0;
    const auto verifier = [&fautes](bool juste, const char* quoi, std::int32_t nombre) {
        if (!juste) {
            std::fprintf(stderr, "wrong: %s, %d elements\n", quoi, nombre);
            ++fautes;
        }
    };
    const std::array<std::int32_t, 4> bords{-1, -1, plusGrand, 1};
    verifier(sommeTab(bords.data(), 2) == -2, "sommeTab of -1 and -1", 2);
    verifier(sommeTab(bords.data() + 2, 2) == plusPetit, "sommeTab of the largest value and 1", 2);
    verifier(multiplication(65536, 65536) == 0, "multiplication of 2^16 by 2^16", 0);
    verifier(multiplication(plusGrand, 2) == -2, "multiplication of the largest value by 2", 0);
    verifier(multiplication(plusPetit, -1) == plusPetit, "multiplication of the smallest value by -1", 0);

    constexpr std::int32_t plusLong = 300;
    const std::vector<std::int32_t> moinsUn(plusLong, -1);
    const std::vector<std::int32_t> maximums(plusLong, plusGrand);
    for (const variantes::Variante& noyau : variantes::toutes()) {
        if (!noyau.disponible) {
            continue;
        }
        for (std::int32_t nombre = 0; nombre <= plusLong; ++nombre) {
            verifier(noyau.somme(moinsUn.data(), nombre) == -nombre, noyau.nom, nombre);
            // n times 2^31 - 1 is -n modulo 2^32 when n is even, 2^31 - n when it is odd.
            const std::int32_t attendu = nombre % 2 == 0 ? -nombre : plusGrand - (nombre - 1);
            verifier(noyau.somme(maximums.data(), nombre) == attendu, noyau.nom, nombre);
        }
    }
    for (std::int32_t nombre = 0; nombre <= plusLong; ++nombre) {
        verifier(sommeTab(moinsUn.data(), nombre) == -nombre, "sommeTab", nombre);
    }
    std::puts(fautes == 0 ? "every wrapping sum and product right, none reported" : "wrong results");
    return fautes == 0 ? 0 : 1;
}
