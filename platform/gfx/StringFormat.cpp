/*
 * Holds the settings that layoutText reads back through the getters; the setters store what they
 * are given unchecked, except for SetTabStops, which tests its arguments first.
 */
#include "platform/gfx/StringFormat.h"

namespace Gdiplus {

StringFormat::StringFormat(INT formatFlags, WORD) : m_flags(formatFlags) {}

// A null `format` gives the same result as the default constructor.
StringFormat::StringFormat(const StringFormat* format) : StringFormat(format ? *format : StringFormat()) {}

const StringFormat* StringFormat::GenericDefault() {
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic() {
    // Built once, at the first call, and shared by every caller, so the pointer must not be
    // deleted.
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
        f.m_trimming = StringTrimmingNone;
        f.m_typographic = true;
        return f;
    }();
    return &format;
}

Status StringFormat::SetFormatFlags(INT flags) {
    m_flags = flags;
    return Ok;
}

Status StringFormat::SetAlignment(StringAlignment align) {
    m_alignment = align;
    return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
    m_lineAlignment = align;
    return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming) {
    m_trimming = trimming;
    return Ok;
}

Status StringFormat::SetHotkeyPrefix(INT hotkeyPrefix) {
    m_hotkeyPrefix = static_cast<HotkeyPrefix>(hotkeyPrefix);
    return Ok;
}

Status StringFormat::SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops) {
    // Refused input leaves the former stops in place; a count of 0 may come with a null pointer
    // and clears the list.
    if (count < 0 || (count > 0 && !tabStops))
        return InvalidParameter;
    m_firstTabOffset = firstTabOffset;
    m_tabStops.assign(tabStops, tabStops + count);
    return Ok;
}

} // namespace Gdiplus
