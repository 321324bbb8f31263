/*
 * Turns ARGB colours into Qt colours and brushes; a solid fill ignores transform and area.
 */
#include "platform/gfx/Brush.h"

namespace Gdiplus {

QColor toQColor(const Color& color) {
    return QColor(color.GetR(), color.GetG(), color.GetB(), color.GetA());
}

QBrush SolidBrush::qtBrush(const QTransform&, const QRectF&) const {
    return QBrush(toQColor(m_color));
}

} // namespace Gdiplus
