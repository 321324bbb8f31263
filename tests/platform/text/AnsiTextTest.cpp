/*
 * Converts between UTF-16 text and Windows-1252 bytes in both directions. Characters that have no
 * byte turn into question marks, whereas each byte has a character and survives the way back.
 */
#include "platform/text/AnsiText.h"

#include <gtest/gtest.h>

using platform::text::FromAnsi;
using platform::text::ToAnsi;

namespace {

struct AnsiCase {
    std::u16string text;
    std::string bytes;
};

class AnsiTextCases : public testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiTextCases, ConvertsBothWays) {
    EXPECT_EQ(ToAnsi(GetParam().text), GetParam().bytes);
    EXPECT_EQ(FromAnsi(GetParam().bytes), GetParam().text);
}

// Bytes 81, 8d, 8f, 90 and 9d have no printable character in 1252 and map to the control of the
// same number. The last case needs explicit lengths, as its text contains a zero.
INSTANTIATE_TEST_SUITE_P(CodePage, AnsiTextCases,
                         testing::Values(AnsiCase{u"", ""}, AnsiCase{u"Recorder 7", "Recorder 7"},
                                         AnsiCase{u"M\u00fcller \u00e9t\u00e9", "M\xfcller \xe9t\xe9"},
                                         AnsiCase{u"\u20ac \u2122 \u0178 \u017e", "\x80 \x99 \x9f \x9e"},
                                         AnsiCase{u"\u0081\u008d\u008f\u0090\u009d", "\x81\x8d\x8f\x90\x9d"},
                                         AnsiCase{std::u16string(u"a\0b", 3), std::string("a\0b", 3)}));

TEST(AnsiText, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(ToAnsi(u"\u0416\u4e2d"), "??");  // Cyrillic, CJK
    EXPECT_EQ(ToAnsi(u"\u0080\u009f"), "??");  // C1 controls that 1252 gives other bytes
    EXPECT_EQ(ToAnsi(u"x\U0001F600y"), "x?y"); // one '?' for a surrogate pair
    // The literal is split because a hex escape takes in every hex digit that follows, including
    // the "a".
    EXPECT_EQ(ToAnsi(u"\xd800"
                     u"a\xdc00"),
              "?a?"); // broken halves
}

TEST(AnsiText, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

} // namespace
