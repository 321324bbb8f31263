// StringFormat: how DrawString lays text out in its box: horizontal and
// vertical alignment, trimming of text that does not fit, and the flags
// (no wrap, line limit, no clip, right to left, trailing spaces).
#pragma once

#include "platform/gfx/GdiplusEnums.h"

#include <vector>

namespace Gdiplus {

class StringFormat {
public:
    explicit StringFormat(INT formatFlags = 0, WORD language = 0);
    StringFormat(const StringFormat* format);

    // GDI+'s two stock formats: the default one pads a line by a sixth of the
    // em on either side; the typographic one does not and never trims.
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    StringFormat* Clone() const { return new StringFormat(*this); }
    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const { return m_flags; }
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const { return m_alignment; }
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const { return m_lineAlignment; }
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const { return m_trimming; }
    Status SetHotkeyPrefix(INT hotkeyPrefix);
    HotkeyPrefix GetHotkeyPrefix() const { return m_hotkeyPrefix; }
    Status SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops);
    Status GetLastStatus() const { return Ok; }

    bool typographic() const { return m_typographic; }
    bool hasFlag(StringFormatFlags flag) const { return (m_flags & flag) != 0; }
    REAL firstTabOffset() const { return m_firstTabOffset; }
    const std::vector<REAL>& tabStops() const { return m_tabStops; }

private:
    INT m_flags;
    StringAlignment m_alignment = StringAlignmentNear;
    StringAlignment m_lineAlignment = StringAlignmentNear;
    StringTrimming m_trimming = StringTrimmingCharacter;
    HotkeyPrefix m_hotkeyPrefix = HotkeyPrefixNone;
    REAL m_firstTabOffset = 0.0f;
    std::vector<REAL> m_tabStops;
    bool m_typographic = false;
};

} // namespace Gdiplus
