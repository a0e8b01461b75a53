# decouvrirTests(cible [PROPRIETE VALEUR]...): one CTest test per GoogleTest test of `cible`, listed when
# CTest starts (a sanitizer report then shows as a failed test, not as a failed build), run through the
# target's emulator, with the given test properties.
#
# Where the listing itself fails, as it can under an emulator, GoogleTest's discovery would stop CTest from
# reading any test at all. So the listing is tried first, and if it fails the run gets one test,
# `cible.liste`, that fails with the listing's status and output, beside every other test.
include(GoogleTest)

function(decouvrirTests cible)
    gtest_discover_tests(${cible} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${ARGN})
    get_property(inclusions DIRECTORY PROPERTY TEST_INCLUDE_FILES)
    list(POP_BACK inclusions decouverte)

    set(commande)
    foreach(argument IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
        string(APPEND commande " [==[${argument}]==]")
    endforeach()
    string(APPEND commande " [==[$<TARGET_FILE:${cible}>]==] --gtest_list_tests")
    set(proprietes " WILL_FAIL TRUE")
    foreach(propriete IN LISTS ARGN)
        string(APPEND proprietes " [==[${propriete}]==]")
    endforeach()

    set(enveloppe ${CMAKE_CURRENT_BINARY_DIR}/${cible}_decouverte.cmake)
    file(GENERATE OUTPUT ${enveloppe} CONTENT "\
if(EXISTS [==[$<TARGET_FILE:${cible}>]==])
    execute_process(COMMAND ${commande} RESULT_VARIABLE resultat OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie
        TIMEOUT 120)
else()
    set(resultat 0)
endif()
if(resultat STREQUAL \"0\")
    include([==[${decouverte}]==])
else()
    # The test only reports what happened at discovery: it passes nothing and always fails.
    add_test([==[${cible}.liste]==] [==[${CMAKE_COMMAND}]==] -E echo
        \"listing the tests of ${cible} failed (\${resultat}):\" \"\${sortie}\")
    set_tests_properties([==[${cible}.liste]==] PROPERTIES${proprietes})
endif()
")
    set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${inclusions} ${enveloppe})
endfunction()
