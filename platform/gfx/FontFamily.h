// FontFamily: a typeface by name. Windows family names resolve to installed
// metric-compatible faces ("Arial" and "MS Shell Dlg" to Liberation Sans,
// "Tahoma" to DejaVu Sans, ...); any other name goes to fontconfig as it
// stands, which also finds faces for scripts a face lacks.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

#include <QString>
#include <QStringList>

namespace Gdiplus {

class FontCollection;

class FontFamily {
public:
    FontFamily() = default;
    explicit FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
    explicit FontFamily(const QString& name, const FontCollection* fontCollection = nullptr);

    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    FontFamily* Clone() const { return new FontFamily(*this); }
    // Copies the name into a buffer of 32 characters (LF_FACESIZE).
    Status GetFamilyName(WCHAR* name, WORD language = 0) const;
    const QString& name() const { return m_name; }
    BOOL IsAvailable() const { return m_name.isEmpty() ? FALSE : TRUE; }
    // Design metrics on an em of 2048 units.
    std::uint16_t GetEmHeight(INT style) const;
    std::uint16_t GetCellAscent(INT style) const;
    std::uint16_t GetCellDescent(INT style) const;
    std::uint16_t GetLineSpacing(INT style) const;
    Status GetLastStatus() const { return m_name.isEmpty() ? FontFamilyNotFound : Ok; }

    // The families to ask Qt for: the metric-compatible face first.
    QStringList qtFamilies() const;

private:
    QString m_name;
};

} // namespace Gdiplus
