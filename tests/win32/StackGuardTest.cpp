// The hardened Windows build's protections still stop a program that writes
// past a buffer: an overrun of a stack buffer, caught by the stack guard on
// return, and a checked copy that would overrun, caught before it copies.
// Either ends the process at once with Windows' code for it, as /GS does.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" std::uintptr_t __stack_chk_guard;

namespace {

constexpr int kStackBufferOverrun = static_cast<int>(0xC0000409);

// Bytes written one by one past the end of a buffer on the stack, through a
// pointer that the compiler cannot see the bounds of.
__attribute__((noinline)) void WritePastStackBuffer(std::size_t count)
{
    char buffer[16];
    char *target = buffer;
    asm volatile("" : "+r"(target));
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = 'x';
    }
    asm volatile("" : : "r"(buffer) : "memory");
}

// A copy of known destination size and run-time length, which
// _FORTIFY_SOURCE checks.
__attribute__((noinline)) void CopyPastStackBuffer(const char *source, std::size_t count)
{
    char buffer[16];
    std::memcpy(buffer, source, count);
    asm volatile("" : : "r"(buffer) : "memory");
}

TEST(StackGuard, IsSetBeforeTheProgramRuns)
{
    EXPECT_NE(__stack_chk_guard, 0u);
}

TEST(StackGuard, ACopyThatFitsRunsOn)
{
    WritePastStackBuffer(16);
    const char source[16] = "fifteen letters";
    CopyPastStackBuffer(source, sizeof source);
}

TEST(StackGuardDeathTest, AnOverrunOfAStackBufferEndsTheProcess)
{
    EXPECT_EXIT(WritePastStackBuffer(64), testing::ExitedWithCode(kStackBufferOverrun), "");
}

TEST(StackGuardDeathTest, ACheckedCopyThatWouldOverrunEndsTheProcess)
{
    static const char source[64] = {};
    volatile std::size_t count = sizeof source;
    EXPECT_EXIT(CopyPastStackBuffer(source, count), testing::ExitedWithCode(kStackBufferOverrun), "");
}

} // namespace
