// The stack protector's runtime for Windows programs, in place of GCC's
// libssp, whose start-up asks a cryptographic provider for the guard's
// value: that loads the provider's DLL and reads its registry keys, some
// 6 ms of every start under Wine. RtlGenRandom gives random bytes without
// either. A check that fails ends the process at once, as Windows' /GS does.
#include <windows.h>
#include <ntsecapi.h>

#include <cstdint>

namespace {

[[noreturn]] void FailFast(unsigned code)
{
    // __fastfail, which this MinGW-w64 has no intrinsic for.
    asm volatile("int $0x29" : : "c"(code) : "memory");
    TerminateProcess(GetCurrentProcess(), 0xC0000409); // STATUS_STACK_BUFFER_OVERRUN
    __builtin_unreachable();
}

} // namespace

extern "C" {

std::uintptr_t __stack_chk_guard = 0;

[[noreturn]] void __stack_chk_fail()
{
    FailFast(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE);
}

// What _FORTIFY_SOURCE's checked copies call when a copy would overrun.
[[noreturn]] void __chk_fail()
{
    FailFast(FAST_FAIL_RANGE_CHECK_FAILURE);
}

} // extern "C"

namespace {

// Before any other constructor, as libssp sets it; no function that checks
// the guard has been entered yet.
__attribute__((constructor(101), no_stack_protector)) void SetUpGuard()
{
    if (!RtlGenRandom(&__stack_chk_guard, sizeof __stack_chk_guard) || __stack_chk_guard == 0) {
        __stack_chk_guard = static_cast<std::uintptr_t>(GetTickCount64() ^ GetCurrentProcessId()) | 1;
    }
}

} // namespace
