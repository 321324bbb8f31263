// TextArg: the text argument of DrawString and MeasureString, taken from a
// QString, a wide string literal (L"...") or UTF-8.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

#include <QString>

namespace Gdiplus {

class TextArg {
public:
    TextArg(const QString& text) : m_text(text) {}
    TextArg(const WCHAR* text) : m_text(text ? QString::fromWCharArray(text) : QString()) {}
    TextArg(const char16_t* text) : m_text(text ? QString::fromUtf16(text) : QString()) {}
    TextArg(const char* text) : m_text(QString::fromUtf8(text)) {}

    // The first `length` code units, or all of them for a negative length.
    QString take(INT length) const { return length < 0 ? m_text : m_text.left(length); }

private:
    QString m_text;
};

} // namespace Gdiplus
