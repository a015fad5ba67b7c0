#pragma once

// The window's layout (layout.tsv), which the Qt and the Win32 suites and
// the real-window script check alike. Plain C++, over BehaviourTable.h.
#include "BehaviourTable.h"

#include <stdexcept>
#include <string>
#include <vector>

struct LayoutPart
{
    std::string role;
    std::string name; // as the form description names it
    std::string kind; // form, label, entry or button
    int left;
    int top;
    int width;
    int height;
    std::string text; // when the window opens
    int pixels;       // the letters' height
    bool bold;
};

inline std::vector<LayoutPart> ReadLayout()
{
    std::vector<LayoutPart> parts;
    for (const BehaviourRow &row : ReadBehaviour("layout.tsv", 10)) {
        parts.push_back(LayoutPart{row[0], row[1], row[2], std::stoi(row[3]), std::stoi(row[4]), std::stoi(row[5]),
                                   std::stoi(row[6]), row[7], std::stoi(row[8]), row[9] == "bold"});
    }
    return parts;
}

// The controls, without the window.
inline std::vector<LayoutPart> LayoutControls()
{
    std::vector<LayoutPart> controls = ReadLayout();
    std::erase_if(controls, [](const LayoutPart &part) { return part.kind == "form"; });
    return controls;
}

inline LayoutPart LayoutOf(const std::string &role)
{
    for (const LayoutPart &part : ReadLayout()) {
        if (part.role == role) {
            return part;
        }
    }
    throw std::runtime_error("layout.tsv has no part '" + role + "'");
}
