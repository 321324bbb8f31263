// The outline of a standing human figure seen from the front, arms held a
// little away from the body and hands open: one closed, simple polygon of
// 258 points, clockwise on the screen (y grows downwards) from the top of the
// head. The human stress and human spectrum charts scale it into their plots,
// and the picture generator draws the stress charts' tile pictures from it.
// Plain C++, so the generator can build it without the charts.
#pragma once

struct OutlinePoint {
    float x, y;
};

inline constexpr int kHumanOutlineCount = 258;
extern const OutlinePoint kHumanOutline[kHumanOutlineCount];

// The outline's extent.
struct OutlineBounds {
    float minX, maxX, minY, maxY;
};
OutlineBounds HumanOutlineBounds();
