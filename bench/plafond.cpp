/*
 * Adds the elements in order, wrapping modulo 2^32.
 */
#include "plafond.h"

#include <cstdint>

std::int32_t sommePlafond(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    // Unsigned, since signed overflow would be undefined.
    std::uint32_t somme = 0;
    for (std::int32_t i = 0; i < nombre; ++i) {
        somme += static_cast<std::uint32_t>(tableau[i]);
    }
    return static_cast<std::int32_t>(somme);
}
