#pragma once

#include <string>
#include <string_view>

// The application title, the same on every platform. All text is UTF-8.

// The title for an executable's file name (no directory): cut at its first
// ".", every character after the first in lower case.
std::string TitleFromFileName(std::string_view fileName);

// Lower case by the platform's Unicode rules; each implementation has its own.
std::string LowerCase(std::string_view text);
