# Warnings for the project's own targets. They stay warnings here; the developer and CI presets turn them
# into errors with CMAKE_COMPILE_WARNING_AS_ERROR, so nobody who builds or embeds the project is forced.
function(activerAvertissements cible)
    if(MSVC)
        target_compile_options(${cible} PRIVATE /W4)
    else()
        target_compile_options(${cible} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
    endif()
endfunction()
