// CKVRAnswerCircle: one round button of the circle questionnaire, its place
// as the last drawing left it and its pressed and hover marks.
#pragma once

#include "platform/gfx/Gdiplus.h"

struct CKVRAnswerCircle {
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
    Gdiplus::Color normalColour{255, 255, 255, 255};
    Gdiplus::Color pressedColour{255, 255, 255, 100};
    Gdiplus::Color hoverColour{255, 255, 255, 255};
    bool pressed = false;
    bool hover = false;

    // Strictly inside: a point on the edge is outside, and a circle not yet
    // drawn (radius 0) holds nothing.
    bool Contains(double x, double y) const {
        const double dx = x - centreX;
        const double dy = y - centreY;
        return dx * dx + dy * dy < radius * radius;
    }
    const Gdiplus::Color& Fill() const {
        return pressed ? pressedColour : hover ? hoverColour : normalColour;
    }
};
