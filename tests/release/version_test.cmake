# cmake -DVERSION=... -DSOURCE=... -DBINARY=... -P version_test.cmake
# The project's version is the one version everywhere: the newest entries of
# the changelog and of the AppStream releases, the manual page, and the
# names of the artefacts that the README tells users to download.
set(failures 0)
function(expect what actual)
    if(actual STREQUAL VERSION)
        message(STATUS "PASS: ${what} says ${actual}")
    else()
        message(SEND_ERROR "FAIL: ${what} says '${actual}', the project ${VERSION}")
    endif()
endfunction()

file(STRINGS ${SOURCE}/packaging/debian/changelog.in first LIMIT_COUNT 1)
string(REGEX REPLACE "^factorial \\(([^)]*)\\).*" "\\1" changelog "${first}")
expect("the changelog's newest entry" "${changelog}")

file(READ ${SOURCE}/main_window/desktop/io.github.factorial.Factorial.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
expect("the AppStream metadata's newest release" "${CMAKE_MATCH_1}")

file(STRINGS ${BINARY}/factorial.1 title REGEX "^\\.TH ")
string(REGEX MATCH "\"factorial ([^\"]*)\"" manual "${title}")
expect("the manual page" "${CMAKE_MATCH_1}")

file(READ ${SOURCE}/README.md readme)
string(REGEX MATCHALL "factorial[-_]([0-9][0-9.]*[0-9])[-_.]" names "${readme}")
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
    string(REGEX MATCH "[0-9][0-9.]*[0-9]" named "${name}")
    expect("the README's ${name}…" "${named}")
endforeach()
