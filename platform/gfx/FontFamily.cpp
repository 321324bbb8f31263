/*
 * Resolves a family name to an ordered list of faces for Qt and measures design metrics for it.
 * The name is stored as given and is compared with the substitute table only when qtFamilies runs.
 * Ascent, descent and line spacing each build a temporary Font with an em of 2048 pixels and round
 * what Qt measures, so the pixels read directly as design units.
 */
#include "platform/gfx/FontFamily.h"

#include "platform/gfx/Font.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// windowsName must be lower case, because the lookup lower-cases the wanted name before an exact
// comparison.
struct Substitute {
    const char* windowsName;
    const char* face;
};

// Windows faces and the installed faces with (nearly) their metrics.
const Substitute kSubstitutes[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
};

constexpr int kEm = 2048;

} // namespace

// A null name becomes an empty one, which IsAvailable and GetLastStatus report as not found. The
// collection is ignored.
FontFamily::FontFamily(const WCHAR* name, const FontCollection*)
    : m_name(name ? QString::fromWCharArray(name) : QString()) {}

FontFamily::FontFamily(const QString& name, const FontCollection*) : m_name(name) {}

// Built on the first call and shared by later ones, so callers must not delete the result.
const FontFamily* FontFamily::GenericSansSerif() {
    static const FontFamily family(QStringLiteral("Microsoft Sans Serif"));
    return &family;
}

const FontFamily* FontFamily::GenericSerif() {
    static const FontFamily family(QStringLiteral("Times New Roman"));
    return &family;
}

const FontFamily* FontFamily::GenericMonospace() {
    static const FontFamily family(QStringLiteral("Courier New"));
    return &family;
}

Status FontFamily::GetFamilyName(WCHAR* name, WORD) const {
    if (!name)
        return InvalidParameter;
    // The size counts the terminator, so at most 31 characters of the name are copied.
    constexpr int kFaceSize = 32;
    const QString truncated = m_name.left(kFaceSize - 1);
    const int written = truncated.toWCharArray(name);
    name[written] = 0;
    return Ok;
}

QStringList FontFamily::qtFamilies() const {
    // Only the key is normalised: " Arial " finds its substitute, while m_name goes to Qt
    // untouched.
    const QString key = m_name.trimmed().toLower();
    for (const Substitute& s : kSubstitutes)
        if (key == QLatin1String(s.windowsName))
            return {QString::fromLatin1(s.face), m_name, QStringLiteral("DejaVu Sans")};
    return {m_name, QStringLiteral("DejaVu Sans")};
}

std::uint16_t FontFamily::GetEmHeight(INT) const {
    return kEm;
}

std::uint16_t FontFamily::GetCellAscent(INT style) const {
    const QFontMetricsF m(Font(this, kEm, style, UnitPixel).qtFont(kEm));
    return static_cast<std::uint16_t>(std::lround(m.ascent()));
}

std::uint16_t FontFamily::GetCellDescent(INT style) const {
    const QFontMetricsF m(Font(this, kEm, style, UnitPixel).qtFont(kEm));
    return static_cast<std::uint16_t>(std::lround(m.descent()));
}

std::uint16_t FontFamily::GetLineSpacing(INT style) const {
    const QFontMetricsF m(Font(this, kEm, style, UnitPixel).qtFont(kEm));
    return static_cast<std::uint16_t>(std::lround(m.lineSpacing()));
}

} // namespace Gdiplus
