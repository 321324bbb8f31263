/*
 * Converts between UTF-16 and single bytes with one table for both directions: ToAnsi searches it
 * through ByteOf, FromAnsi indexes it. Every byte survives FromAnsi followed by ToAnsi; the other
 * way round, a character that became '?' is lost.
 */
#include "platform/text/AnsiText.h"

#include <array>
#include <cstdint>

namespace platform::text {

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is
// ISO-8859-1, each byte its own character.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // For example, 0x2122 stands at index 25 and becomes 0x80 + 25 = 0x99.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string ToAnsi(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping to the low half lets ByteOf turn it into the single '?', as the table holds no
        // surrogates.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i; // a character outside the basic plane: one '?'
        bytes.push_back(ByteOf(text[i]));
    }
    return bytes;
}

std::u16string FromAnsi(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would fail
        // the range test below.
        const auto byte = static_cast<std::uint8_t>(b);
        text.push_back(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

} // namespace platform::text
