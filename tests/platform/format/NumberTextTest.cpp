/*
 * Checks that LeadingInteger reads the whole number at the start of a text, giving 0 where no
 * number starts and the nearest int limit where the value does not fit.
 */
#include "platform/format/NumberText.h"

#include <climits>
#include <gtest/gtest.h>

using platform::format::LeadingInteger;

TEST(NumberText, ReadsLikeAtoi) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  \t 12", 12},
        {"-7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" - 5", 0},
        {"0012", 12},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"3   ", 3},
        {"1.5", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}
