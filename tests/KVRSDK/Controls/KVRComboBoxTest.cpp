/*
 * Paints a drop-down combo box with a selected entry and checks its face by pixels. A column scan
 * run from either side finds the left edge of the text and the right edge of the mark.
 */
#include "KVRSDK/Controls/KVRComboBox.h"

#include "NotifyLog.h"

#include <gtest/gtest.h>

namespace {

// The darkest column of a band of rows, from the left.
int firstInkColumn(const QImage& image, int from, int to, int step) {
    // The loop ends only when x equals `to`, so `step` must lead exactly there; `to` itself is not
    // examined, and -1 means no ink.
    for (int x = from; x != to; x += step)
        for (int y = 2; y < image.height() - 2; ++y)
            if (image.pixelColor(x, y).lightness() < 128)
                return x;
    return -1;
}

TEST(KVRComboBox, TheFaceIsAFlatWhiteFieldWithTheTextLeftAndTheMarkRight) {
    kvrcontroltest::NotifyLog parent;
    ASSERT_TRUE(parent.Create(200, 60));
    CKVRComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 34), &parent, 1003));
    combo.AddString("Female");
    combo.AddString("Male");
    combo.SetCurSel(1);
    const QImage face = kvrcontroltest::Shot(combo, "combobox.png");
    EXPECT_EQ(face.pixelColor(75, 3), QColor(255, 255, 255));
    EXPECT_EQ(face.pixelColor(0, 0), QColor(255, 255, 255)); // the frames are white too
    // The combo is 150 pixels wide; both scans leave out its outermost columns.
    const int textStart = firstInkColumn(face, 2, 148, 1);
    const int markEnd = firstInkColumn(face, 147, 2, -1);
    EXPECT_GE(textStart, 2);
    EXPECT_LT(textStart, 10);
    EXPECT_GT(markEnd, 135);
    EXPECT_EQ(combo.GetWindowText(), "Male");
}

} // namespace
