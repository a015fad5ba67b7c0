# cmake -DOUTPUT=... -DSTAGE=... -DEPOCH=... -DFILES=a;b -DWXS=... -DVERSION=...
#       -DPRODUCT_CODE=... -P BuildInstaller.cmake
# The installer. wixl records the time it runs at in the summary and gives
# the package a random code; it runs on a clock stopped at the source's
# time, and msibuild then gives the package a code that follows from what it
# installs, so that the same files make the same package and other files
# another one, as Windows Installer expects.
include(${CMAKE_CURRENT_LIST_DIR}/Stage.cmake)
stage_files(${STAGE} ${EPOCH} ${FILES})

set(hashes)
foreach(file IN LISTS FILES)
    file(SHA256 ${file} hash)
    list(APPEND hashes ${hash})
endforeach()
string(UUID package_code NAMESPACE ${PRODUCT_CODE} NAME "${hashes}" TYPE SHA1 UPPER)

set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP clock "%Y-%m-%d %H:%M:%S" UTC)
# -f: the time as libfaketime reads it, a stopped clock, whatever clock
# faketime itself runs on.
set(stopped ${CMAKE_COMMAND} -E env TZ=UTC faketime -f ${clock})
file(REMOVE ${OUTPUT})
# wixl finds its sources by names relative to the folder it runs in.
execute_process(COMMAND ${stopped} wixl --arch x64 -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE}
                        -o ${OUTPUT} ${WXS}
    WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
# msibuild sets the subject, author and template along with the code: they
# stay as wixl wrote them.
execute_process(COMMAND msiinfo suminfo ${OUTPUT} OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
foreach(field Subject Author Template)
    string(REGEX MATCH "(^|\n)${field}: ([^\n]*)" line "${summary}")
    set(${field} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${stopped} msibuild ${OUTPUT} -s "${Subject}" "${Author}" "${Template}" "{${package_code}}"
    COMMAND_ERROR_IS_FATAL ANY)
