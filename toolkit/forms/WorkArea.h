#pragma once

#include "Graphics.h"

#include <algorithm>

// Where a window may go, the same on every platform: its designed frame's
// top left corner, moved as little as keeps the frame wholly on the work
// area (the screen less its panels and task bar); a frame larger than the
// area keeps its top left corner, and so its title bar, on it.
constexpr TPoint KeptOnWorkArea(const TRect &frame, const TRect &area)
{
    return {std::max(area.left, std::min(frame.left, area.left + area.width - frame.width)),
            std::max(area.top, std::min(frame.top, area.top + area.height - frame.height))};
}
