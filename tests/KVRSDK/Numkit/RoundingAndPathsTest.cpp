/*
 * Checks number rounding and the reading of record paths against tables of inputs and expected
 * results. The loops use non-fatal expectations and stream the input into the message, so a
 * failing row names itself and the rows after it still run. The paths are plain strings that no
 * step here creates on disk.
 */
#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(RoundHalfUp, HalvesGoUp) {
    struct Case {
        double x;
        int rounded;
    };
    // -2.5 gives -2, as floor(-2.5 + 0.5) does, where std::round would give -3. Values beyond the
    // range of int clamp to its limits, and NaN gives 0.
    const Case cases[] = {{2.5, 3},        {-2.5, -2},       {-2.6, -3},       {0.5, 1},
                          {-0.5, 0},       {1.49, 1},        {-0.49, 0},       {7.0, 7},
                          {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.rounded) << c.x;
}

TEST(RecordPaths, SideFileNames) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/db/00000001/21122026102030.kvrnineteen", "/db/00000001/21122026102030.$raw"},
        {"/db/00000001/21122026102030.a.b", "/db/00000001/21122026102030.a.$raw"},
        {"/db.d/00000001/nodot", "/db.$raw"}, // the last '.' of the whole path
        {"/db/00000001/nodot", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceRecordExtension(c.path, "$raw"), c.expected) << c.path;
}

TEST(RecordPaths, TimeOfTheStamp) {
    struct Case {
        const char* path;
        int hour, minute, second;
    };
    // The time is read from characters 8 to 13 of the file name, two digits each; a name too short
    // for them gives zeros.
    const Case cases[] = {
        {"/db/00000001/21122026102030.dat", 10, 20, 30},
        {"C:\\db\\00000001\\01012020235959.dat", 23, 59, 59},
        {"21122026x02030.dat", 0, 20, 30}, // "x0" is not a number
        {"short.dat", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const RecordStampTime t = RecordStampTimeOfPath(c.path);
        EXPECT_EQ(t.hour, c.hour) << c.path;
        EXPECT_EQ(t.minute, c.minute) << c.path;
        EXPECT_EQ(t.second, c.second) << c.path;
    }
}
