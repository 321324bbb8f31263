// The relative date text of an examination against an injected "now":
// today and yesterday with and without the time, month and year turns, a
// leap year, older dates and dates in the future.
#include "app/ExaminationDate.h"

#include "KVRSDK/StartupGlobals.h"

#include <gtest/gtest.h>

namespace {

class ExaminationDateTest : public ::testing::Test {
protected:
    void SetUp() override { g_languageTable.RegisterStringNames(); } // every text is its id's name
};

TEST_F(ExaminationDateTest, NamedDaysAndLongForms) {
    struct Case {
        const char* name;
        COleDateTime now;
        COleDateTime when;
        BOOL dateOnly;
        QString expected; // empty: the long form of the locale
    };
    const Case cases[] = {
        {"today at 09:05", {2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 9, 5, 0}, FALSE, "IDS_TEXT_TODAY, 09:05"},
        {"today, date only", {2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 9, 5, 0}, TRUE, "IDS_TEXT_TODAY"},
        {"later today", {2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 23, 59, 0}, FALSE, "IDS_TEXT_TODAY, 23:59"},
        {"1 March of a leap year",
         {2024, 3, 1, 0, 0, 5},
         {2024, 2, 29, 18, 30, 0},
         FALSE,
         "IDS_TEXT_YESTERDAY, 18:30"},
        {"1 March of a common year",
         {2023, 3, 1, 8, 0, 0},
         {2023, 2, 28, 7, 0, 0},
         TRUE,
         "IDS_TEXT_YESTERDAY"},
        {"1 January", {2024, 1, 1, 12, 0, 0}, {2023, 12, 31, 12, 0, 0}, FALSE, "IDS_TEXT_YESTERDAY, 12:00"},
        {"two days ago", {2024, 3, 1, 10, 0, 0}, {2024, 2, 28, 10, 0, 0}, FALSE, {}},
        {"two days ago, date only", {2024, 3, 1, 10, 0, 0}, {2024, 2, 28, 10, 0, 0}, TRUE, {}},
        {"the future", {2024, 3, 1, 10, 0, 0}, {2024, 3, 2, 8, 0, 0}, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString longForm = c.when.Format(c.dateOnly ? QStringLiteral("%#x") : QStringLiteral("%#c"));
        EXPECT_EQ(FormatExaminationDate(c.when, c.dateOnly, c.now),
                  c.expected.isEmpty() ? longForm : c.expected);
    }
}

} // namespace
