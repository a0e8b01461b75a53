#ifndef FONCTION_H
#define FONCTION_H

#include "fonction_export.h"

#include <cstdint>

// Sum of the first `nombre` elements of `tableau`, keeping the low 32 bits. A count of zero or less reads
// nothing, so `tableau` may then be null.
FONCTION_EXPORT std::int32_t sommeTab(const std::int32_t* tableau, std::int32_t nombre) noexcept;

// Product of `premier` and `second`, keeping the low 32 bits.
FONCTION_EXPORT std::int32_t multiplication(std::int32_t premier, std::int32_t second) noexcept;

#endif
