# The release: its version is project(VERSION), its date SOMME_DATE_DE_PUBLICATION (YYYY-MM-DD). From these
# two alone come the man page's heading, the Debian changelog's, and the time that the packages' archives
# carry when neither SOURCE_DATE_EPOCH nor git gives one, as in an unpacked source archive.
set(SOMME_DATE_DE_PUBLICATION 2026-12-22)

if(NOT SOMME_DATE_DE_PUBLICATION MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "SOMME_DATE_DE_PUBLICATION is [${SOMME_DATE_DE_PUBLICATION}], not YYYY-MM-DD")
endif()
# Days from 1970-01-01 to that date, by the usual count of years from March, so that the leap day comes last.
math(EXPR annee "${CMAKE_MATCH_1}")
math(EXPR mois "${CMAKE_MATCH_2}")
math(EXPR jour "${CMAKE_MATCH_3}")
if(mois LESS_EQUAL 2)
    math(EXPR annee "${annee} - 1")
endif()
math(EXPR ere "${annee} / 400")
math(EXPR anneeDeLEre "${annee} - ${ere} * 400")
math(EXPR jourDeLAnnee "(153 * ((${mois} + 9) % 12) + 2) / 5 + ${jour} - 1")
math(EXPR jourDeLEre "${anneeDeLEre} * 365 + ${anneeDeLEre} / 4 - ${anneeDeLEre} / 100 + ${jourDeLAnnee}")
math(EXPR SOMME_EPOQUE_DE_PUBLICATION "(${ere} * 146097 + ${jourDeLEre} - 719468) * 86400")

# The changelog's date, as Debian writes it: "Tue, 22 Dec 2026 00:00:00 +0000".
# string(TIMESTAMP) formats the time that SOURCE_DATE_EPOCH gives; the variable is then put back as it was,
# unset if it was, since a CTest that configures a project in its own process passes it to every test.
set(environnement "$ENV{SOURCE_DATE_EPOCH}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(environnementDefini ON)
else()
    set(environnementDefini OFF)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${SOMME_EPOQUE_DE_PUBLICATION})
string(TIMESTAMP SOMME_DATE_DEBIAN "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(environnementDefini)
    set(ENV{SOURCE_DATE_EPOCH} "${environnement}")
else()
    unset(ENV{SOURCE_DATE_EPOCH})
endif()
unset(environnement)
unset(environnementDefini)
unset(annee)
unset(mois)
unset(jour)
