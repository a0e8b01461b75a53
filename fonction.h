// SPDX-License-Identifier: MIT
// fonction 1.0.0, the integer functions of somme: sommeTab and multiplication.
#ifndef FONCTION_H
#define FONCTION_H

#include <cstdint>

// Plain declarations unless the library is a shared one: a build of fonction as a DLL or shared object
// defines FONCTION_PARTAGEE for itself and its users, and FONCTION_CONSTRUCTION while it builds it. So these
// two files compile alone, with nothing defined, as an ordinary static module.
#if defined(FONCTION_PARTAGEE) && (defined(_WIN32) || defined(__CYGWIN__))
#ifdef FONCTION_CONSTRUCTION
#define FONCTION_EXPORT __declspec(dllexport)
#else
#define FONCTION_EXPORT __declspec(dllimport)
#endif
#elif defined(FONCTION_PARTAGEE) && defined(__GNUC__)
#define FONCTION_EXPORT __attribute__((visibility("default")))
#else
#define FONCTION_EXPORT
#endif

// Sum of the first `nombre` elements of `tableau`, keeping the low 32 bits. A count of zero or less reads
// nothing, so `tableau` may then be null. Any address is summed right, also one that is no multiple of four,
// as packed records and network buffers give: the elements are read as bytes wherever the address needs it.
FONCTION_EXPORT std::int32_t sommeTab(const std::int32_t* tableau, std::int32_t nombre) noexcept;

// Product of `premier` and `second`, keeping the low 32 bits.
FONCTION_EXPORT std::int32_t multiplication(std::int32_t premier, std::int32_t second) noexcept;

#endif
