// Which kernel sommeTab takes, on each kind of CPU that this build tells apart, at which lengths: computed
// from fonction.cpp's own thresholds, which this program compiles (variantes.h), as the rows of the table in
// docs/performance.md. The test fails unless the table holds this build's rows exactly, and prints them, so
// that the table cannot go stale: every build that CI tests checks its own.
#include "variantes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A kind of CPU, and the kernel that it takes for an array of `nombre` elements.
struct Genre {
    const char* nom;
    std::function<const char*(std::int32_t nombre)> noyau;
};

struct Construction {
    const char* nom;
    std::vector<Genre> genres;
};

[[maybe_unused]] constexpr const char* scalaire = "scalar";
[[maybe_unused]] constexpr const char* boucle = "portable loop";

// Arrays of up to four vectors, in every build that sums them so (sommeCourte).
[[maybe_unused]] const char* court(std::int32_t nombre, const char* vecteurs)
{
    return nombre < 4 ? scalaire : vecteurs;
}

#ifdef FONCTION_NOYAUX_X86
// As ChoixX86::aiguiller chooses, past the arrays that sommeX86 sums itself.
const char* noyauX86(FamilleX86 famille, std::int32_t nombre)
{
#ifndef __SSE2__
    if (nombre < seuilSse2 || famille == FamilleX86::inconnue) {
        return boucle;
    }
#endif
    if (nombre <= static_cast<std::int32_t>(4 * Sse2::voies)) {
        return court(nombre, "SSE2");
    }
    if (famille == FamilleX86::sse2) {
        return "SSE2";
    }
    if (famille == FamilleX86::avx2 || nombre < plusCourtAvx512()) {
        return "AVX2";
    }
    return prendAvx512(famille == FamilleX86::amd ? plageAmd : plageAutres, nombre) ? "AVX-512" : "AVX2";
}

Genre genreX86(const char* nom, FamilleX86 famille)
{
    return {nom, [famille](std::int32_t nombre) { return noyauX86(famille, nombre); }};
}
#endif

Construction cetteConstruction()
{
#if defined(FONCTION_NOYAUX_X86)
#if defined(__x86_64__)
    const char* const nom = "x86-64";
#elif defined(__SSE2__)
    const char* const nom = "32-bit x86, SSE2 in the baseline";
#else
    const char* const nom = "32-bit x86 (Debian's i686)";
#endif
    return {nom,
            {
#ifndef __SSE2__
                // The kind that the dispatcher never asks for, where the CPU lacks SSE2.
                genreX86("no SSE2", FamilleX86::inconnue),
#endif
                genreX86("SSE2, no AVX2", FamilleX86::sse2),
                genreX86("AVX2, no AVX-512F", FamilleX86::avx2),
                genreX86("AVX-512F, AMD", FamilleX86::amd),
                genreX86("AVX-512F, any other vendor", FamilleX86::autres),
            }};
#elif defined(FONCTION_NOYAUX_NEON)
    const auto neon = [](bool sveLarge) {
        return [sveLarge](std::int32_t nombre) -> const char* {
            if (nombre <= static_cast<std::int32_t>(4 * Neon::voies)) {
                return court(nombre, "NEON");
            }
#ifdef FONCTION_NOYAU_SVE
            if (sveLarge && nombre >= seuilSve) {
                return "SVE";
            }
#else
            static_cast<void>(sveLarge);
#endif
            return "NEON";
        };
    };
#ifdef FONCTION_NOYAU_SVE
    return {"aarch64",
            {{"no SVE, or SVE of 128 bits", neon(false)}, {"SVE wider than 128 bits", neon(true)}}};
#else
    return {"aarch64, clang++ 14 to 18", {{"any", neon(false)}}};
#endif
#elif defined(FONCTION_NOYAU_Z13)
    const auto z = [](bool vecteurs) {
        return [vecteurs](std::int32_t nombre) -> const char* {
            if (nombre < seuilZ13) {
                return boucle;
            }
            return vecteurs ? "z13 vectors" : "scalar, four at a time";
        };
    };
    return {"s390x", {{"no vector facility", z(false)}, {"the z13's vector facility", z(true)}}};
#elif defined(FONCTION_NOYAU_VSX)
    return {"ppc64el", {{"POWER8 and later", [](std::int32_t nombre) { return court(nombre, "VSX"); }}}};
#elif defined(FONCTION_NOYAU_SIMD128)
    return {"wasm32, `-msimd128`", {{"any", [](std::int32_t nombre) { return court(nombre, "SIMD128"); }}}};
#elif defined(FONCTION_NOYAU_NEON32) && defined(FONCTION_NEON32_DEMANDE)
    const auto arm = [](bool neon) {
        return [neon](std::int32_t nombre) -> const char* {
            return nombre >= seuilNeon32 && neon ? "NEON" : boucle;
        };
    };
    return {"armhf (Debian's)", {{"no NEON", arm(false)}, {"NEON", arm(true)}}};
#elif defined(FONCTION_NOYAU_NEON32)
    return {"32-bit Arm, NEON in the baseline",
            {{"any", [](std::int32_t nombre) { return court(nombre, "NEON"); }}}};
#elif defined(FONCTION_NOYAU_RVV)
    const auto riscv = [](bool v) {
        return [v](std::int32_t nombre) -> const char* { return nombre >= seuilRvv && v ? "RVV" : boucle; };
    };
    return {"riscv64", {{"no V", riscv(false)}, {"V", riscv(true)}}};
#else
    return {"any other target or compiler, or `FONCTION_PORTABLE`",
            {{"any", [](std::int32_t /*nombre*/) { return boucle; }}}};
#endif
}

// Runs of lengths with the same kernel, each from its first length: every length up to 64 Ki, and beyond,
// each power of two and the length before it, with a change between two of them found by halving.
std::vector<std::pair<std::int32_t, std::string>> debuts(const Genre& genre)
{
    std::vector<std::pair<std::int32_t, std::string>> runs;
    const auto noter = [&](std::int32_t nombre) {
        const std::string noyau = genre.noyau(nombre);
        if (runs.empty() || runs.back().second != noyau) {
            runs.emplace_back(nombre, noyau);
        }
    };
    constexpr std::int32_t toutes = 1 << 16;
    for (std::int32_t nombre = 1; nombre <= toutes; ++nombre) {
        noter(nombre);
    }
    constexpr std::int64_t plusLong = std::numeric_limits<std::int32_t>::max();
    std::int64_t avant = toutes;
    for (std::int64_t puissance = std::int64_t{2} * toutes; avant < plusLong; puissance *= 2) {
        for (const std::int64_t point : {puissance - 1, puissance}) {
            auto bas = static_cast<std::int32_t>(avant);
            auto haut = static_cast<std::int32_t>(std::min(point, plusLong));
            avant = haut;
            while (std::string(genre.noyau(bas)) != genre.noyau(haut) && haut - bas > 1) {
                const std::int32_t milieu = bas + (haut - bas) / 2;
                (std::string(genre.noyau(milieu)) == genre.noyau(bas) ? bas : haut) = milieu;
            }
            noter(haut);
            noter(static_cast<std::int32_t>(avant));
        }
    }
    return runs;
}

std::string longueurs(std::int32_t premier, std::int32_t dernier)
{
    if (dernier == std::numeric_limits<std::int32_t>::max()) {
        return "from " + std::to_string(premier);
    }
    if (premier == dernier) {
        return std::to_string(premier);
    }
    return std::to_string(premier) + "–" + std::to_string(dernier);
}

// One row per kernel that the kind takes, in the order in which it first takes them, with the lengths at
// which it does.
std::vector<std::string> lignes(const char* construction, const Genre& genre)
{
    const auto runs = debuts(genre);
    std::vector<std::string> noyaux;
    std::vector<std::string> cellules;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [debut, noyau] = runs[i];
        const std::int32_t fin =
            i + 1 < runs.size() ? runs[i + 1].first - 1 : std::numeric_limits<std::int32_t>::max();
        const auto rang =
            static_cast<std::size_t>(std::find(noyaux.begin(), noyaux.end(), noyau) - noyaux.begin());
        if (rang == noyaux.size()) {
            noyaux.push_back(noyau);
            cellules.emplace_back();
        }
        cellules[rang] += cellules[rang].empty() ? "" : "; ";
        cellules[rang] += longueurs(debut, fin);
    }
    std::vector<std::string> resultat;
    for (std::size_t rang = 0; rang < noyaux.size(); ++rang) {
        std::string ligne = "| ";
        ligne += construction;
        ligne += " | ";
        ligne += genre.nom;
        ligne += " | " + noyaux[rang] + " | " + cellules[rang] + " |";
        resultat.push_back(std::move(ligne));
    }
    return resultat;
}

TEST(Documentation, HoldsThisBuildsRowsOfTheKernelTable)
{
    const Construction construction = cetteConstruction();
    std::vector<std::string> attendues;
    std::string tableau;
    for (const Genre& genre : construction.genres) {
        for (std::string& ligne : lignes(construction.nom, genre)) {
            tableau += ligne + "\n";
            attendues.push_back(std::move(ligne));
        }
    }
    // Read with the C library: WebAssembly's libc++ has no file streams.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> document(
        std::fopen(FONCTION_TABLE_DES_NOYAUX, "rb"), &std::fclose);
    ASSERT_TRUE(document) << "cannot read " << FONCTION_TABLE_DES_NOYAUX;
    std::string texte;
    std::array<char, 4096> morceau{};
    for (std::size_t lus = 0; (lus = std::fread(morceau.data(), 1, morceau.size(), document.get())) != 0;) {
        texte.append(morceau.data(), lus);
    }
    const std::string prefixe = std::string("| ") + construction.nom + " |";
    std::set<std::string> trouvees;
    for (std::size_t debut = 0; debut < texte.size();) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) {
            fin = texte.size();
        }
        std::string ligne = texte.substr(debut, fin - debut);
        if (ligne.rfind(prefixe, 0) == 0) {
            trouvees.insert(std::move(ligne));
        }
        debut = fin + 1;
    }
    for (const std::string& ligne : attendues) {
        EXPECT_EQ(trouvees.erase(ligne), 1U) << "the table lacks the row\n" << ligne;
    }
    for (const std::string& ligne : trouvees) {
        ADD_FAILURE() << "the table has a row that this build's thresholds do not give\n" << ligne;
    }
    if (HasFailure()) {
        std::printf("This build's rows, for %s:\n%s", FONCTION_TABLE_DES_NOYAUX, tableau.c_str());
    }
}

} // namespace
