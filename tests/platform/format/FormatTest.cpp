#include "platform/format/Format.h"

#include <gtest/gtest.h>

using platform::format::IsFormatError;
using platform::format::Sprintf;

namespace {

TEST(Format, AppliesTheConversionsOfLanguageTexts) {
    const struct {
        QString got;
        QString expected;
    } cases[] = {
        {Sprintf("Age: %d years", 49), "Age: 49 years"},
        {Sprintf("%s, %s", QString("Müller"), "Anna"), "Müller, Anna"},
        {Sprintf("%.2f ms", 12.345), "12.35 ms"},
        {Sprintf("%u of %u", 3u, 10u), "3 of 10"},
        {Sprintf("100%%"), "100%"},
        {Sprintf("%5d|%-5d|%05d", 42, 42, 42), "   42|42   |00042"},
        {Sprintf("%x %X %#x", 255, 255, 255), "ff FF 0xff"},
        {Sprintf("%ld %lld %I64d %hd", 1L, 2LL, 3LL, short(4)), "1 2 3 4"},
        {Sprintf("%d", 4294967295u), "-1"},
        {Sprintf("%u %llu %hu", -1, -1, -1), "4294967295 18446744073709551615 65535"},
        {Sprintf("%hhd %lld", 255, 4294967295u), "-1 4294967295"},
        {Sprintf("%c%c", 'O', QChar(0x4E2D)), QString("O") + QChar(0x4E2D)},
        {Sprintf("[%6s][%-6s][%.3s]", "ab", "ab", "abcdef"), "[    ab][ab    ][abc]"},
        {Sprintf("%ls", L"wide"), "wide"},
        {Sprintf("%e", 1234.5), "1.234500e+03"},
        {Sprintf("%s", QString("%d stays")), "%d stays"},
        {Sprintf("no conversions"), "no conversions"},
        // Precision 0 writes no digits for 0, as the C library does.
        {Sprintf("%.0d%%|%.0d%%", 0, 42), "%|42%"},
        {Sprintf("[%3.0d][%+.0d][%.0x][%#.0o][%.1d]", 0, 0, 0, 0, 0), "[   ][+][][0][0]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Format, RefusesAMismatchedTextWithAMark) {
    const QString refused[] = {
        Sprintf("%s", 5),            // a number for a text
        Sprintf("%d", "five"),       // a text for a number
        Sprintf("%f", 5),            // an integer for a floating point number
        Sprintf("%d", 5.0),          // and the other way round
        Sprintf("%s and %s", "one"), // too few arguments
        Sprintf("%d", 1, 2),         // too many
        Sprintf("%n", 1),            // writing conversions
        Sprintf("%p", 1),
        Sprintf("%*d", 5, 1), // widths from arguments
        Sprintf("%1$s", "a"), // positional arguments
        Sprintf("%q", 1),     // unknown conversions
        Sprintf("50%"),       // a lone '%' at the end
    };
    for (const QString& text : refused)
        EXPECT_TRUE(IsFormatError(text)) << text.toStdString();
}

TEST(Format, MarkedTextKeepsTheFormatText) {
    EXPECT_EQ(Sprintf("Patient %s", 7), QString(platform::format::kFormatErrorMark) + "Patient %s");
    EXPECT_FALSE(IsFormatError(Sprintf("Patient %s", "Anna")));
}

TEST(Format, HugeWidthsAreBounded) {
    const QString text = Sprintf("%999999999d", 1);
    EXPECT_FALSE(IsFormatError(text));
    EXPECT_LE(text.size(), 100001);
}

} // namespace
