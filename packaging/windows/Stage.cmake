# Copies FILES into the folder STAGE as they go into a package: with the
# source's time (EPOCH) and modes that do not depend on the builder's umask.
# Included by the scripts that build the packages.
function(stage_files stage epoch)
    file(REMOVE_RECURSE ${stage})
    file(MAKE_DIRECTORY ${stage})
    foreach(source IN LISTS ARGN)
        get_filename_component(name ${source} NAME)
        if(name MATCHES "\\.exe$")
            set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        else()
            set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
        file(COPY_FILE ${source} ${stage}/${name})
        file(CHMOD ${stage}/${name} PERMISSIONS ${mode})
        execute_process(COMMAND touch --no-dereference --date=@${epoch} ${stage}/${name} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endfunction()
