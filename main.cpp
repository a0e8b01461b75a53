#include "fonction.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

int main()
{
    const std::array<std::int32_t, 4> donnees{1, 2, 3, 2};
    const std::int32_t nombre = 4;
    const std::int32_t somme = sommeTab(donnees.data(), nombre);

    // printf only fills the buffer; a full disk or a closed descriptor shows at the flush. Left to exit,
    // that error would be lost and the run would look successful.
    if (std::printf("%d", somme) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "somme: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
