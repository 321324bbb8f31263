/*
 * Keeps a font as family, em size, style and unit, and resolves it to pixels only when a
 * resolution is supplied. Constructors record bad input as a status, so the object exists either
 * way. Heights are the em size times a line-spacing ratio measured from the Qt font.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/Graphics.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace Gdiplus {

// At 96 dpi a 12-point size gives 96 / 72 * 12 = 16 pixels. World, display and pixel units do not
// depend on dpi.
double pixelsPerUnit(Unit unit, double dpi) {
    switch (unit) {
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return dpi / 25.4;
    case UnitWorld:
    case UnitDisplay:
    case UnitPixel:
        break;
    }
    return 1.0;
}

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection*)
    : Font(QString::fromWCharArray(familyName ? familyName : L""), emSize, style, unit) {}

Font::Font(const QString& familyName, REAL emSize, INT style, Unit unit, const FontCollection*)
    : m_family(familyName), m_size(emSize), m_style(style), m_unit(unit) {
    // A missing family is reported ahead of a bad size when both apply.
    if (familyName.isEmpty())
        m_status = FontFamilyNotFound;
    else if (emSize <= 0.0f || unit == UnitDisplay)
        m_status = InvalidParameter;
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : m_family(family ? *family : FontFamily()), m_size(emSize), m_style(style), m_unit(unit) {
    if (!family || !family->IsAvailable())
        m_status = FontFamilyNotFound;
    else if (emSize <= 0.0f || unit == UnitDisplay)
        m_status = InvalidParameter;
}

Status Font::GetFamily(FontFamily* family) const {
    if (!family)
        return InvalidParameter;
    *family = m_family;
    return Ok;
}

double Font::emPixels(double dpi) const {
    return m_size * pixelsPerUnit(m_unit, dpi);
}

QFont Font::qtFont(int pixels) const {
    QFont font;
    font.setFamilies(m_family.qtFamilies());
    // Qt rejects pixel sizes of zero or less, so these become 1.
    font.setPixelSize(std::max(1, pixels));
    font.setBold((m_style & FontStyleBold) != 0);
    font.setItalic((m_style & FontStyleItalic) != 0);
    font.setUnderline((m_style & FontStyleUnderline) != 0);
    font.setStrikeOut((m_style & FontStyleStrikeout) != 0);
    font.setKerning(true);
    return font;
}

double Font::lineSpacingRatio() const {
    // Measuring at 1000 pixels keeps rounding small in the ratio: a spacing of 1150 gives 1.15, or
    // 18.4 for a 16-pixel em.
    constexpr int kReference = 1000;
    return QFontMetricsF(qtFont(kReference)).lineSpacing() / kReference;
}

REAL Font::GetHeight(REAL dpi) const {
    return static_cast<REAL>(emPixels(dpi) * lineSpacingRatio());
}

REAL Font::GetHeight(const Graphics* graphics) const {
    if (!graphics)
        return GetHeight(96.0f);
    return static_cast<REAL>(graphics->fontEmWorld(*this) * lineSpacingRatio());
}

} // namespace Gdiplus
