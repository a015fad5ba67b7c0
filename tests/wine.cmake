# Windows tests run under Wine, in one prefix made once for the build tree
# and one at a time, since they share it.
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
add_test(NAME wine_prefix COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 RESOURCE_LOCK wine)

function(add_wine_test)
    cmake_parse_arguments(arg "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    set_tests_properties(${arg_NAME} PROPERTIES
        ENVIRONMENT "WINEPREFIX=${WINE_PREFIX};${arg_ENVIRONMENT}"
        FIXTURES_REQUIRED wine RESOURCE_LOCK wine TIMEOUT ${arg_TIMEOUT})
endfunction()
