#include "fonction.h"

#include <cstdint>

// Signed overflow is undefined, unsigned arithmetic is modulo 2^32: the work is done unsigned and converted
// back, which C++20 defines as the two's-complement value of the low 32 bits.

std::int32_t sommeTab(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    std::uint32_t somme = 0;
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme += static_cast<std::uint32_t>(tableau[i]);
    }
    return static_cast<std::int32_t>(somme);
}

std::int32_t multiplication(std::int32_t premier, std::int32_t second) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(premier) *
                                     static_cast<std::uint32_t>(second));
}
