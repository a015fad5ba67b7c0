#pragma once

#include <string>

// What the calculate command needs of the window that hosts it. The window
// implements it in the program; a recording double does in the tests. Errors
// are not part of it: the command throws, and the host's event guard shows
// the error.
class CalculateHost
{
public:
    virtual ~CalculateHost() = default;

    // The entry as typed, UTF-8.
    virtual std::string EntryText() const = 0;
    virtual void ShowRecursiveResult(const std::string &caption) = 0;
    virtual void ShowIterativeResult(const std::string &caption) = 0;
    // A modal message; returns when the user has closed it.
    virtual void ShowPlainMessage(const std::string &text) = 0;

protected:
    CalculateHost() = default;
    CalculateHost(const CalculateHost &) = default;
    CalculateHost &operator=(const CalculateHost &) = default;
};
