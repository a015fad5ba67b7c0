#pragma once

// What a process holds of Windows' resources, counted from outside it, as
// a leak per box or per caption would make it grow: its GDI objects, its
// windows and its private bytes. Windows counts its GDI objects
// (GetGuiResources); Wine answers 0, so there they are counted in the
// process's own table of GDI handles, which its PEB names.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

struct Holdings
{
    DWORD gdi = 0;
    const char *gdiCounted = ""; // by whom
    DWORD windows = 0;
    double privateMiB = 0;
};

// The GDI handles in use in a process's table of them: the table's address
// is the PEB's GdiSharedHandleTable (0xF8 into a 64-bit PEB), and an entry
// in use, one of 65,536 of 24 bytes, has a type (its byte 14).
inline DWORD GdiHandlesInTable(HANDLE process)
{
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
        return 0;
    }
    ULONG_PTR table = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const BYTE *>(basic.PebBaseAddress) + 0xF8, &table, sizeof table,
                           nullptr) || table == 0) {
        return 0;
    }
    constexpr std::size_t kEntry = 24;
    std::vector<BYTE> entries(65536 * kEntry);
    SIZE_T read = 0;
    ReadProcessMemory(process, reinterpret_cast<const void *>(table), entries.data(), entries.size(), &read);
    DWORD used = 0;
    for (std::size_t at = 0; at + kEntry <= read; at += kEntry) {
        used += entries[at + 14] != 0 ? 1U : 0U;
    }
    return used;
}

// The windows of a thread, top-level and child, hidden or not.
inline DWORD WindowsOf(DWORD thread)
{
    DWORD count = 0;
    EnumThreadWindows(thread, [](HWND window, LPARAM counted) {
        auto &n = *reinterpret_cast<DWORD *>(counted);
        ++n;
        EnumChildWindows(window, [](HWND, LPARAM c) { return ++*reinterpret_cast<DWORD *>(c), TRUE; }, counted);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&count));
    return count;
}

inline Holdings HoldingsOf(HANDLE process, DWORD thread)
{
    Holdings holdings;
    holdings.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    holdings.gdiCounted = "as Windows counts them";
    if (holdings.gdi == 0) {
        holdings.gdi = GdiHandlesInTable(process);
        holdings.gdiCounted = "in its table of GDI handles";
    }
    holdings.windows = WindowsOf(thread);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&memory), sizeof memory);
    // The commit charge is the private bytes; Wine fills in only the first.
    holdings.privateMiB = static_cast<double>(std::max(memory.PagefileUsage, memory.PrivateUsage)) / (1024.0 * 1024.0);
    return holdings;
}
