/*
 * Delegates the sum to std::reduce.
 */
#include "reduction.h"

#include <cstdint>
#include <execution>
#include <numeric>

std::int32_t sommeReduite(const std::int32_t* tableau, std::int32_t nombre) noexcept
{
    // Partial sums, grouped in any order, must fit 32 bits.
    return std::reduce(std::execution::unseq, tableau, tableau + nombre, std::int32_t{0});
}
