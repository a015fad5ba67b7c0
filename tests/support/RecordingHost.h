#pragma once

#include "CalculateHost.h"

#include <string>
#include <utility>
#include <vector>

// A host for the calculate command that records every effect, in the order
// the command makes it, as "recursive: …", "iterative: …" or "message: …".
// Shared by the unit tests and the fuzz target.
class RecordingHost : public CalculateHost
{
public:
    explicit RecordingHost(std::string entry) : m_entry(std::move(entry)) {}

    std::string EntryText() const override { return m_entry; }
    void ShowRecursiveResult(const std::string &caption) override { effects.push_back("recursive: " + caption); }
    void ShowIterativeResult(const std::string &caption) override { effects.push_back("iterative: " + caption); }
    void ShowPlainMessage(const std::string &text) override { effects.push_back("message: " + text); }

    std::vector<std::string> effects;

private:
    std::string m_entry;
};
