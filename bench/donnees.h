#ifndef FONCTION_BENCH_DONNEES_H
#define FONCTION_BENCH_DONNEES_H

// The arrays that both benchmarks sum.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace donnees {

constexpr std::size_t plusGrandeTaille = std::size_t{1} << 26;
constexpr std::size_t elementsParLigne = 64 / sizeof(std::int32_t);

// One array, filled once, whose first elements serve every size; its first element starts a cache line.
// Its values run from -16 to 16, so that no sum of up to 64 Mi of them leaves the 32-bit range:
// std::accumulate over signed integers would otherwise overflow, which is undefined.
inline const std::int32_t* tableau()
{
    static const std::vector<std::int32_t> valeurs = [] {
        constexpr std::int32_t amplitude = 16;
        std::vector<std::int32_t> remplies(plusGrandeTaille + elementsParLigne);
        for (std::size_t i = 0; i < remplies.size(); ++i) {
            remplies[i] = static_cast<std::int32_t>(i % (2 * amplitude + 1)) - amplitude;
        }
        return remplies;
    }();
    const auto adresse = reinterpret_cast<std::uintptr_t>(valeurs.data()); // NOLINT(*-reinterpret-cast)
    return valeurs.data() + ((64 - adresse % 64) % 64) / sizeof(std::int32_t);
}

// Pages holding the first `nombre` values of tableau(), followed by one that cannot be read: an array that
// ends where an unmapped page begins, as an mmap'd file or a page-granular allocator gives one.
class ContreUnePage {
public:
    explicit ContreUnePage(std::size_t nombre)
        : taillePage_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          pages_((nombre * sizeof(std::int32_t) + 64 + taillePage_ - 1) / taillePage_ + 1),
          base_(
              mmap(nullptr, pages_ * taillePage_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        if (base_ == MAP_FAILED ||
            mprotect(static_cast<char*>(base_) + (pages_ - 1) * taillePage_, taillePage_, PROT_NONE) != 0) {
            throw std::runtime_error("mmap or mprotect failed");
        }
        // The 64 bytes before the guard page hold values too, for the array that ends there instead.
        std::int32_t* const fin = contreLaGarde(0);
        std::memcpy(fin - nombre - elementsParLigne, tableau(),
                    (nombre + elementsParLigne) * sizeof(std::int32_t));
    }
    ~ContreUnePage() { munmap(base_, pages_ * taillePage_); }
    ContreUnePage(const ContreUnePage&) = delete;
    ContreUnePage& operator=(const ContreUnePage&) = delete;

    // The end of the readable pages, moved back by `recul` bytes.
    std::int32_t* contreLaGarde(std::size_t recul) const
    {
        return reinterpret_cast<std::int32_t*>( // NOLINT(*-reinterpret-cast)
            static_cast<char*>(base_) + (pages_ - 1) * taillePage_ - recul);
    }

private:
    std::size_t taillePage_;
    std::size_t pages_;
    void* base_;
};

} // namespace donnees

#endif
