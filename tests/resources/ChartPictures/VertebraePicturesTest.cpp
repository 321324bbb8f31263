// The vertebrae level pictures: each shows only its part of the spine, one
// band of rows below the one before; the parts of one level together make
// the same spine at every level, overlap little and, for the seven-region
// chart, cover every vertebra outline of the print overlay; each is filled
// with its level's colour of its chart's table.
#include "ChartPictureTable.h"
#include "PictureLoading.h"

#include <gtest/gtest.h>

#include <QColor>

#include <functional>

namespace {

struct Chart {
    const char* name;
    int parts;
    std::function<unsigned(int, int)> picture; // (part, level) -> id
    QRgb levelColours[5];
};

const Chart kRegions = {
    "seven regions",
    7,
    RegionPicture,
    {qRgb(230, 74, 33), qRgb(240, 138, 8), qRgb(247, 203, 8), qRgb(76, 234, 40), qRgb(135, 208, 249)}};
const Chart kSections = {
    "five sections",
    5,
    SectionPicture,
    {qRgb(114, 99, 159), qRgb(173, 50, 100), qRgb(230, 131, 160), qRgb(246, 189, 22), qRgb(51, 181, 162)}};

QImage Mask(unsigned id) {
    const QImage picture = LoadChartPicture(id);
    EXPECT_FALSE(picture.isNull()) << id;
    return OpaqueMask(picture, 128);
}

struct Rows {
    int top = -1, bottom = -1;
};

Rows RowsOf(const QImage& mask) {
    Rows rows;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        if (std::any_of(line, line + mask.width(), [](uchar v) { return v != 0; })) {
            rows.top = rows.top < 0 ? y : rows.top;
            rows.bottom = y;
        }
    }
    return rows;
}

long Count(const QImage& mask) {
    long count = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            count += mask.constScanLine(y)[x] != 0;
    return count;
}

class VertebraeChart : public ::testing::TestWithParam<const Chart*> {};

TEST_P(VertebraeChart, PartsFollowOneAnotherDownTheSpineWithLittleOverlap) {
    const Chart& chart = *GetParam();
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        QImage all(600, 1500, QImage::Format_Grayscale8);
        all.fill(0);
        long sum = 0;
        int previousBottom = -1;
        for (int part = 0; part < chart.parts; ++part) {
            const QImage mask = Mask(chart.picture(part, level));
            const Rows rows = RowsOf(mask);
            ASSERT_GE(rows.top, 0) << "part " << part << " shows nothing";
            EXPECT_GE(rows.top, previousBottom - 2) << "part " << part << " reaches into the one above";
            previousBottom = rows.bottom;
            sum += Count(mask);
            for (int y = rows.top; y <= rows.bottom; ++y)
                for (int x = 0; x < 600; ++x)
                    all.scanLine(y)[x] |= mask.constScanLine(y)[x];
        }
        const long union_ = Count(all);
        EXPECT_LT(sum - union_, union_ / 100) << "the parts overlap";
        if (level == 1)
            continue;
        // The same spine at every level.
        QImage first(600, 1500, QImage::Format_Grayscale8);
        first.fill(0);
        for (int part = 0; part < chart.parts; ++part) {
            const QImage mask = Mask(chart.picture(part, 1));
            for (int y = 0; y < 1500; ++y)
                for (int x = 0; x < 600; ++x)
                    first.scanLine(y)[x] |= mask.constScanLine(y)[x];
        }
        EXPECT_EQ(first, all);
    }
}

TEST_P(VertebraeChart, EachPartIsFilledWithItsLevelsColour) {
    const Chart& chart = *GetParam();
    for (int part = 0; part < chart.parts; ++part) {
        for (int level = 1; level <= 5; ++level) {
            const QImage picture = LoadChartPicture(chart.picture(part, level));
            ASSERT_FALSE(picture.isNull());
            double hue = 0, count = 0;
            for (int y = 0; y < picture.height(); y += 2)
                for (int x = 0; x < picture.width(); x += 2)
                    if (qAlpha(picture.pixel(x, y)) == 255) {
                        hue += QColor(picture.pixel(x, y)).hsvHueF();
                        count += 1;
                    }
            ASSERT_GT(count, 0);
            // The nearest level colour by mean hue is the picture's own.
            const double mean = hue / count;
            int nearest = 0;
            for (int other = 1; other < 5; ++other)
                if (std::abs(QColor(chart.levelColours[other]).hsvHueF() - mean) <
                    std::abs(QColor(chart.levelColours[nearest]).hsvHueF() - mean))
                    nearest = other;
            EXPECT_EQ(nearest, level - 1) << chart.name << " part " << part << " level " << level;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothCharts, VertebraeChart, ::testing::Values(&kRegions, &kSections),
                         [](const auto& info) { return info.param == &kRegions ? "Regions" : "Sections"; });

// The print overlay outlines exactly the seven regions' spine: every line
// pixel of it lies on or next to a part of level 3.
TEST(VertebraePictures, OutlineOverlayLiesOnTheSevenRegionsSpine) {
    const QImage outline = Mask(kSpineOutline);
    QImage spine(600, 1500, QImage::Format_Grayscale8);
    spine.fill(0);
    for (int region = 0; region < 7; ++region) {
        const QImage mask = OpaqueMask(LoadChartPicture(RegionPicture(region, 3)), 1);
        for (int y = 0; y < 1500; ++y)
            for (int x = 0; x < 600; ++x)
                spine.scanLine(y)[x] |= mask.constScanLine(y)[x];
    }
    long lines = 0, outside = 0;
    for (int y = 0; y < 1500; ++y)
        for (int x = 0; x < 600; ++x)
            if (outline.constScanLine(y)[x]) {
                ++lines;
                outside += spine.constScanLine(y)[x] == 0;
            }
    EXPECT_GT(lines, 1000);
    EXPECT_EQ(outside, 0);
}

} // namespace
