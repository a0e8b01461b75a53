#ifndef FONCTION_BENCH_REDUCTION_H
#define FONCTION_BENCH_REDUCTION_H

#include <cstdint>

// std::reduce with the unsequenced policy, in the same portable build as fonction and called out of line, as
// a library would offer it. The benchmark's values never leave the 32-bit range, so its signed sum is
// defined.
std::int32_t sommeReduite(const std::int32_t* tableau, std::int32_t nombre) noexcept;

#endif
