# cmake -DOUTPUT=... -DSTAGE=... -DEPOCH=... -DFILES=a;b -P BuildZip.cmake
# The portable zip, whose files sit in one folder named as the zip is
# (factorial-<version>-x64), so that unzipping makes that folder and
# removing the program is deleting it. Info-ZIP's zip keeps no owner and no
# time but the files' own (-X), in the order given, and its DOS times are
# taken in UTC; the folder itself has no entry (-D), so no time of its own.
include(${CMAKE_CURRENT_LIST_DIR}/Stage.cmake)
get_filename_component(folder ${OUTPUT} NAME_WLE)
file(REMOVE_RECURSE ${STAGE})
stage_files(${STAGE}/${folder} ${EPOCH} ${FILES})
list(TRANSFORM STAGED PREPEND ${folder}/)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${OUTPUT} ${STAGED}
    WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
