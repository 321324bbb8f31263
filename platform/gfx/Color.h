// Color: a 32-bit ARGB value (alpha in the top byte, then red, green, blue),
// with GDI+'s constructors, accessors and named colours.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

namespace Gdiplus {

// Packs the four channels into one integer, so copying and comparing are single-value operations.
// Equality includes alpha: two fully transparent colours with different RGB are unequal.
class Color {
public:
    // Green is about half strength, and Lime is the full 0x00FF00. Transparent is white with zero
    // alpha, so it differs from a zero value.
    enum : ARGB {
        Black = 0xFF000000,
        White = 0xFFFFFFFF,
        Red = 0xFFFF0000,
        Green = 0xFF008000,
        Lime = 0xFF00FF00,
        Blue = 0xFF0000FF,
        Yellow = 0xFFFFFF00,
        Cyan = 0xFF00FFFF,
        Magenta = 0xFFFF00FF,
        Gray = 0xFF808080,
        DarkGray = 0xFFA9A9A9,
        LightGray = 0xFFD3D3D3,
        Orange = 0xFFFFA500,
        WhiteSmoke = 0xFFF5F5F5,
        Transparent = 0x00FFFFFF,
    };
    enum { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };

    // Opaque black, as GDI+'s default colour.
    constexpr Color() : m_argb(Black) {}
    constexpr Color(ARGB argb) : m_argb(argb) {}
    constexpr Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    constexpr Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}

    // Each channel is widened before its shift, because a BYTE promotes to int and 255 << 24 does
    // not fit there. Alpha 255, red 255, green 165 and blue 0 give 0xFFFFA500.
    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
        return (static_cast<ARGB>(a) << AlphaShift) | (static_cast<ARGB>(r) << RedShift) |
               (static_cast<ARGB>(g) << GreenShift) | (static_cast<ARGB>(b) << BlueShift);
    }
    // A colour from a Windows COLORREF (red in the low byte), opaque.
    static constexpr Color MakeFromCOLORREF(COLORREF c) {
        // COLORREF stores the channels in the opposite order: 0x0000A5FF becomes 0xFFFFA500.
        return Color(static_cast<BYTE>(c & 0xff), static_cast<BYTE>((c >> 8) & 0xff),
                     static_cast<BYTE>((c >> 16) & 0xff));
    }

    // The cast keeps the low eight bits, discarding the channels above.
    constexpr BYTE GetA() const { return static_cast<BYTE>(m_argb >> AlphaShift); }
    constexpr BYTE GetR() const { return static_cast<BYTE>(m_argb >> RedShift); }
    constexpr BYTE GetG() const { return static_cast<BYTE>(m_argb >> GreenShift); }
    constexpr BYTE GetB() const { return static_cast<BYTE>(m_argb >> BlueShift); }
    constexpr BYTE GetAlpha() const { return GetA(); }
    constexpr BYTE GetRed() const { return GetR(); }
    constexpr BYTE GetGreen() const { return GetG(); }
    constexpr BYTE GetBlue() const { return GetB(); }
    constexpr ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    void SetFromCOLORREF(COLORREF c) { m_argb = MakeFromCOLORREF(c).GetValue(); }
    // Alpha is dropped, so a round trip through COLORREF makes any colour opaque: 0x80FFA500 comes
    // back as 0xFFFFA500.
    constexpr COLORREF ToCOLORREF() const {
        return static_cast<COLORREF>(GetR() | (GetG() << 8) | (GetB() << 16));
    }

    constexpr bool operator==(const Color& o) const { return m_argb == o.m_argb; }

private:
    ARGB m_argb;
};

} // namespace Gdiplus
