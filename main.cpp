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
    // that error would be lost and the run would look successful. Some C runtimes (Microsoft's, for one)
    // even report the failed flush as a success and only set the stream's error flag, so that is tested
    // last. The cause named is the errno of the first step that failed.
    errno = 0;
    const bool ecrit = std::printf("%d", somme) >= 0;
    int cause = ecrit ? 0 : errno;
    const bool vide = std::fflush(stdout) == 0;
    if (!ecrit || !vide || std::ferror(stdout) != 0) {
        cause = cause != 0 ? cause : errno;
        if (cause != 0) {
            std::fprintf(stderr, "somme: write error: %s\n", std::strerror(cause));
        } else {
            std::fputs("somme: write error\n", stderr);
        }
        return 1;
    }
    return 0;
}
