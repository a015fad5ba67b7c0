# Warnings and sanitizers for every target of this project, none for imported ones.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(FACTORIAL_WERROR)
    add_compile_options(-Werror)
endif()

if(FACTORIAL_SANITIZE OR FACTORIAL_FUZZ)
    set(FACTORIAL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${FACTORIAL_SANITIZER_FLAGS})
    add_link_options(${FACTORIAL_SANITIZER_FLAGS})
endif()

if(FACTORIAL_FUZZ)
    # Coverage instrumentation for libFuzzer in every library; the fuzz target links the driver.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WIN32)
    # Every Windows program here is for Windows 10 and 11, as its manifest
    # says: the PE header names that version (ld's default is 5.2) and marks
    # the program terminal-server aware, as Windows' own linker does.
    add_link_options(LINKER:--major-subsystem-version,10 LINKER:--minor-subsystem-version,0
                     LINKER:--major-os-version,10 LINKER:--minor-os-version,0 LINKER:--tsaware)
endif()

if(EMSCRIPTEN)
    # Emscripten builds C++ without exceptions unless told; the program's
    # failures are exceptions, caught and shown by the application's event
    # guard, so every part of it and of its tests is built with them.
    add_compile_options(-fexceptions)
    add_link_options(-fexceptions)
endif()
