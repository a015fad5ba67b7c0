# Windows tests run under Wine, each in a fresh copy of one prefix made once
# for the build tree, so that they run at once: each has its own Wine
# server, registry and files (tools/own-wine-prefix.sh), and its own X server.
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
add_test(NAME wine_prefix COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

function(add_wine_test)
    cmake_parse_arguments(arg "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    add_test(NAME ${arg_NAME}
        COMMAND ${PROJECT_SOURCE_DIR}/tools/own-wine-prefix.sh ${WINE_PREFIX} ${CMAKE_BINARY_DIR}/wineprefixes/${arg_NAME}
                ${arg_COMMAND})
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}" FIXTURES_REQUIRED wine TIMEOUT ${arg_TIMEOUT})
endfunction()
