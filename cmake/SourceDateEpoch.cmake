# FACTORIAL_SOURCE_DATE_EPOCH: the time that a build of this source stands
# for, in seconds since 1970, wherever and whenever it is built. Every time
# that an artefact records (a PE header, archive members, an installer's
# summary) is this one. It is SOURCE_DATE_EPOCH when set; in a clone, the
# last commit's time; in an archive made by `git archive`, the same time,
# which git writes into source-date-epoch.txt (export-subst).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(FACTORIAL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE FACTORIAL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0)
            unset(FACTORIAL_SOURCE_DATE_EPOCH)
        endif()
    endif()
    if(NOT FACTORIAL_SOURCE_DATE_EPOCH)
        file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/source-date-epoch.txt FACTORIAL_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
    endif()
endif()
if(NOT FACTORIAL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    if(FACTORIAL_RELEASE_BUILD)
        message(FATAL_ERROR "No time for the release: set SOURCE_DATE_EPOCH to seconds since 1970")
    endif()
    set(FACTORIAL_SOURCE_DATE_EPOCH 0)
endif()
