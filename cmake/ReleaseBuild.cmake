# What goes out to users is hardened and reproducible: the flags that Debian
# builds its archive with (dpkg-buildflags with hardening=+all) on Linux, what
# MinGW-w64 offers of them on Windows, and no build path in any output.
if(NOT FACTORIAL_RELEASE_BUILD)
    return()
endif()

add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
add_compile_definitions(_FORTIFY_SOURCE=3)
if(WIN32)
    # The stack protector's runtime (libssp) is linked statically with the
    # rest. ASLR, high-entropy ASLR and DEP are ld's defaults for PE; they are
    # asked for all the same. GCC 12 has neither control-flow guard nor stack
    # clash protection for Windows.
    add_link_options(-fstack-protector-strong
                     LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
    # Our own runtime for it, linked before libssp so that libssp's start-up
    # is never pulled in (StackGuard.cpp says why).
    add_library(stack_guard OBJECT ${CMAKE_CURRENT_LIST_DIR}/StackGuard.cpp)
    target_compile_definitions(stack_guard PRIVATE WIN32_LEAN_AND_MEAN)
    link_libraries(stack_guard advapi32)
else()
    add_compile_options(-fstack-clash-protection -fcf-protection)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
endif()
