# Run by CPack once the packages are made, whatever the generator. A .deb is an ar archive of three members,
# which CPack writes with the modes that the builder's umask gave its own temporary files; here each member's
# mode becomes 0644, so that the package's bytes do not depend on that umask. Each member header is 60 bytes:
# name (16), time (12), owner (6), group (6), mode (8), size (10) and a 2-byte end mark.
set(mode ${CPACK_TEMPORARY_DIRECTORY}/mode-ar)
file(WRITE ${mode} "100644  ")
foreach(paquet IN LISTS CPACK_PACKAGE_FILES)
    # Only the .deb packages are ar archives; the other generators' archives are left as they are.
    if(NOT paquet MATCHES "\\.deb$")
        continue()
    endif()
    file(READ ${paquet} signature LIMIT 8)
    if(NOT signature STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${paquet} is not an ar archive")
    endif()
    file(SIZE ${paquet} taille)
    set(position 8)
    while(position LESS taille)
        file(READ ${paquet} entete OFFSET ${position} LIMIT 60)
        string(SUBSTRING "${entete}" 48 10 longueur)
        string(STRIP "${longueur}" longueur)
        math(EXPR champ "${position} + 40")
        execute_process(COMMAND dd of=${paquet} bs=1 seek=${champ} conv=notrunc status=none
            INPUT_FILE ${mode} RESULT_VARIABLE resultat)
        if(NOT resultat EQUAL 0)
            message(FATAL_ERROR "could not set the mode of a member of ${paquet}")
        endif()
        # Members start on even offsets.
        math(EXPR position "${position} + 60 + ${longueur} + ${longueur} % 2")
    endwhile()
endforeach()
