// The first and only process of the emulated machine: it runs every GoogleTest program in /essais as its
// child, so that a crash is reported instead of panicking the kernel, says how each ended, and powers the
// machine off. Everything goes to the serial line, which is where the run is judged.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> essais()
{
    std::vector<std::string> chemins;
    if (DIR* const dossier = opendir("/essais")) {
        while (const dirent* const entree = readdir(dossier)) {
            if (entree->d_name[0] != '.') {
                chemins.push_back(std::string("/essais/") + static_cast<const char*>(entree->d_name));
            }
        }
        closedir(dossier);
    }
    std::sort(chemins.begin(), chemins.end());
    return chemins;
}

void lancer(const std::string& chemin)
{
    std::printf("emule: running %s\n", chemin.c_str());
    std::fflush(stdout);
    const pid_t enfant = fork();
    if (enfant == 0) {
        // The serial line is a terminal, and the verdict is read from plain text.
        execl(chemin.c_str(), chemin.c_str(), "--gtest_color=no", static_cast<char*>(nullptr));
        _exit(127);
    }
    int statut = 0;
    if (enfant < 0 || waitpid(enfant, &statut, 0) != enfant) {
        std::printf("emule: %s could not be run\n", chemin.c_str());
    } else if (WIFEXITED(statut)) {
        std::printf("emule: %s exited with status %d\n", chemin.c_str(), WEXITSTATUS(statut));
    } else {
        std::printf("emule: %s was killed by signal %d\n", chemin.c_str(), WTERMSIG(statut));
    }
}

} // namespace

int main()
{
    // Without a console node in the initramfs, the kernel gave this process no standard streams.
    mkdir("/dev", 0755);
    mount("devtmpfs", "/dev", "devtmpfs", 0, nullptr);
    const int serie = open("/dev/ttyS0", O_RDWR | O_NOCTTY);
    if (serie >= 0) {
        for (int flux = 0; flux <= 2; ++flux) {
            dup2(serie, flux);
        }
    }

    utsname systeme{};
    uname(&systeme);
    std::printf("emule: kernel %s %s\n", static_cast<const char*>(systeme.release),
                static_cast<const char*>(systeme.version));
    std::printf("emule: cpu avx2=%d avx512f=%d\n", __builtin_cpu_supports("avx2") ? 1 : 0,
                __builtin_cpu_supports("avx512f") ? 1 : 0);
    for (const std::string& chemin : essais()) {
        lancer(chemin);
    }
    std::printf("emule: end\n");
    std::fflush(stdout);
    // The serial line is slow; without the drain, the last lines would be lost at power-off.
    tcdrain(STDOUT_FILENO);
    sync();
    reboot(RB_POWER_OFF);
    return 0;
}
