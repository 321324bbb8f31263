// The shapes of line caps that Qt's own cap styles do not give: GDI+'s
// triangle and anchor caps and custom arrow heads, placed at a line end.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

#include <QPainterPath>

namespace Gdiplus {
class CustomLineCap;
}

namespace Gdiplus::detail {

struct CapShape {
    QPainterPath path;
    bool filled = true;
    // How far the line is drawn short of its end, so that the cap covers it.
    double inset = 0.0;
};

// The cap at `end` of a line whose last stretch points along `outward` (a
// unit vector leaving the line), for a pen `width` wide.
CapShape capShape(LineCap cap, const CustomLineCap* custom, const QPointF& end, const QPointF& outward,
                  double width);

} // namespace Gdiplus::detail
