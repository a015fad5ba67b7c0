# cmake -DOUTPUT=... -DSTAGE=... -DEPOCH=... -DFILES=a;b -P BuildZip.cmake
# The portable zip. Info-ZIP's zip keeps no owner and no time but the
# files' own (-X), in the order given, and its DOS times are taken in UTC.
include(${CMAKE_CURRENT_LIST_DIR}/Stage.cmake)
stage_files(${STAGE} ${EPOCH} ${FILES})
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${OUTPUT} ${STAGED}
    WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
