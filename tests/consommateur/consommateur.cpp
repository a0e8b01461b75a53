/*
 * Calls both functions through the installed-style angle-bracket include, prints each wrong result
 * to stderr and exits with 1 if there was one.
 */
#include <fonction.h>

#include <array>
#include <cstdint>
#include <cstdio>

int main()
{
    const std::array<std::int32_t, 4> valeurs{4, -1, 7, 2147483647};
    int echecs = 0;
    if (sommeTab(valeurs.data(), 3) != 10) {
        std::fputs("sommeTab({4, -1, 7}, 3) != 10\n", stderr);
        ++echecs;
    }
    // 10 + 2147483647 is 2147483657, which less 2^32 gives -2147483639.
    if (sommeTab(valeurs.data(), 4) != -2147483639) {
        std::fputs("sommeTab({4, -1, 7, 2^31 - 1}, 4) != -2147483639\n", stderr);
        ++echecs;
    }
    if (multiplication(6, 7) != 42 || multiplication(65536, 65536) != 0) {
        std::fputs("multiplication gives a wrong product\n", stderr);
        ++echecs;
    }
    return echecs == 0 ? 0 : 1;
}
