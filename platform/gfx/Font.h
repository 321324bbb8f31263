// Font: a family, an em size in a unit (pixels, points, millimetres, ... or
// world units of the Graphics it draws on) and a style (bold, italic,
// underline, strikeout).
#pragma once

#include "platform/gfx/FontFamily.h"

#include <QFont>

namespace Gdiplus {

class Graphics;

class Font {
public:
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr);
    Font(const QString& familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr);
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);

    Font* Clone() const { return new Font(*this); }
    Status GetFamily(FontFamily* family) const;
    REAL GetSize() const { return m_size; }
    INT GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    // The line spacing in the page unit of the Graphics, or in pixels at a
    // resolution.
    REAL GetHeight(const Graphics* graphics) const;
    REAL GetHeight(REAL dpi) const;
    BOOL IsAvailable() const { return m_family.IsAvailable(); }
    Status GetLastStatus() const { return m_status; }

    // The em size in device pixels at a resolution; world-unit fonts are
    // sized by the Graphics and give their size unchanged.
    double emPixels(double dpi) const;
    // The Qt font of this family and style at an em of `pixels` pixels.
    QFont qtFont(int pixels) const;
    // Line spacing as a fraction of the em.
    double lineSpacingRatio() const;

private:
    FontFamily m_family;
    REAL m_size;
    INT m_style;
    Unit m_unit;
    Status m_status = Ok;
};

// Device pixels per unit at a resolution (UnitWorld and UnitDisplay count as
// pixels).
double pixelsPerUnit(Unit unit, double dpi);

} // namespace Gdiplus
