# Run by CPack once the files of each package are staged, before they are archived: the modes in a package
# must not depend on the umask of whoever builds it. Directories 0755, programs 0755, other files 0644.
file(GLOB_RECURSE fichiers LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
file(GLOB_RECURSE tout LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(dossiers ${tout})
if(fichiers)
    list(REMOVE_ITEM dossiers ${fichiers})
endif()
foreach(dossier IN LISTS dossiers)
    file(CHMOD ${dossier} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
endforeach()
foreach(fichier IN LISTS fichiers)
    # A link's mode is its target's, which may be staged in another package's folder.
    if(IS_SYMLINK ${fichier})
        continue()
    endif()
    if(fichier MATCHES "/bin/[^/]+$")
        file(CHMOD ${fichier} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD ${fichier} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()
