#ifndef FONCTION_BENCH_PLAFOND_H
#define FONCTION_BENCH_PLAFOND_H

#include <cstdint>

// The plain summing loop, built for the CPU that runs the benchmark: the speed a non-portable build of the
// simple loop would get.
std::int32_t sommePlafond(const std::int32_t* tableau, std::int32_t nombre) noexcept;

#endif
