// Every chart picture loads with its size and alpha; the beads carry their
// level's exact colour in the middle; the runner frames stand on the bottom
// edge and reach the right one; the meter faces are opaque 24-bit bitmaps.
#include "ChartPictureTable.h"
#include "PictureLoading.h"

#include "KVRSDK/ImageHelpers.h"
#include "app/charts/MeterFaces.h"
#include "platform/gfx/Bitmap.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

// Starts the wrong way round, so that the first pixel sets both ends. An image without pixels
// keeps 255 and 0, which is why the callers check that loading worked first.
struct AlphaRange {
    int lowest = 255;
    int highest = 0;
};

AlphaRange AlphaOf(const QImage& picture) {
    AlphaRange range;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // For an image without an alpha channel Qt answers 255 here, so such a picture counts
            // as opaque.
            const int alpha = qAlpha(picture.pixel(x, y));
            range.lowest = std::min(range.lowest, alpha);
            range.highest = std::max(range.highest, alpha);
        }
    return range;
}

void ExpectLoadsWithSizeAndAlpha(const ChartPictureGroup& group) {
    for (const ChartPicture& picture : group.pictures) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1, picture %2").arg(group.name).arg(picture.id)));
        const QImage image = LoadChartPicture(picture.id);
        // A fatal failure leaves this helper only. The rest of the group is skipped, while the
        // calling test goes on with the next group.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), picture.width);
        EXPECT_EQ(image.height(), picture.height);
        const AlphaRange alpha = AlphaOf(image);
        // The two bounds work together: a picture that lost its alpha has 255 as its lowest value,
        // and a blank one never gets to 200.
        EXPECT_EQ(alpha.lowest, 0) << "a transparent ground";
        EXPECT_GE(alpha.highest, 200) << "something drawn";
    }
}

TEST(ChartPictures, IndexChartPicturesLoadWithTheirSizesOnATransparentGround) {
    for (const ChartPictureGroup& group : IndexChartPictures())
        ExpectLoadsWithSizeAndAlpha(group);
}

TEST(ChartPictures, BodyChartPicturesLoadWithTheirSizesOnATransparentGround) {
    for (const ChartPictureGroup& group : BodyChartPictures())
        ExpectLoadsWithSizeAndAlpha(group);
}

// Orbs, glows and level pictures are drawn over other pictures or turned:
// their corners must not show.
TEST(ChartPictures, OrbsGlowsAndLevelPicturesHaveTransparentCorners) {
    for (const ChartPictureGroup& group : BodyChartPictures()) {
        // Groups are picked by words in their names, so the names in the table must keep these
        // words for the pictures to be checked. The legend and outline group matches none of them
        // and is left out.
        if (!group.name.contains(QLatin1String("orbs")) && !group.name.contains(QLatin1String("glows")) &&
            !group.name.contains(QLatin1String("levels")))
            continue;
        for (const ChartPicture& picture : group.pictures) {
            const QImage image = LoadChartPicture(picture.id);
            ASSERT_FALSE(image.isNull()) << picture.id;
            // The last column and row, one less than the size.
            const int r = image.width() - 1, b = image.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), 0)
                    << picture.id << " at " << corner.x() << "," << corner.y();
        }
    }
}

TEST(ChartPictures, BeadsAreExactlyTheirLevelsColourInTheMiddleAndBrightestThere) {
    // Indexed by level. The first entry is grey and the last nearly white, and the sixteen between
    // run from red through yellow, green and cyan to blue.
    const QRgb kCentres[18] = {qRgb(117, 117, 117), qRgb(233, 0, 0),    qRgb(233, 58, 0),  qRgb(233, 117, 0),
                               qRgb(233, 175, 0),   qRgb(233, 233, 0),  qRgb(175, 233, 0), qRgb(117, 233, 0),
                               qRgb(58, 233, 0),    qRgb(0, 233, 0),    qRgb(0, 233, 58),  qRgb(0, 233, 117),
                               qRgb(0, 233, 175),   qRgb(0, 233, 233),  qRgb(0, 175, 233), qRgb(0, 117, 233),
                               qRgb(0, 58, 233),    qRgb(233, 233, 233)};
    for (int level = 0; level < 18; ++level) {
        SCOPED_TRACE(level);
        const QImage bead = LoadChartPicture(kFirstBead + static_cast<unsigned>(level));
        ASSERT_FALSE(bead.isNull());
        // A bead is 18 by 16, and with even sides its middle is a block of four pixels: columns 8
        // and 9, rows 7 and 8.
        for (const QPoint middle : {QPoint(8, 7), QPoint(9, 7), QPoint(8, 8), QPoint(9, 8)})
            EXPECT_EQ(bead.pixel(middle), kCentres[level] | 0xff000000u) << middle.x() << "," << middle.y();
        // The plain sum of the three channels, without alpha: level 2 has 233 + 58 + 0 = 291. No
        // pixel of its bead may exceed that, not even a transparent one.
        const auto brightness = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); };
        for (int y = 0; y < bead.height(); ++y)
            for (int x = 0; x < bead.width(); ++x)
                EXPECT_LE(brightness(bead.pixel(x, y)), brightness(kCentres[level])) << x << "," << y;
    }
}

TEST(ChartPictures, RunnerFramesShareOneSizeStandOnTheBottomAndReachTheRightEdge) {
    // The first frame sets the size that the others must share.
    const QImage first = LoadChartPicture(kFirstRunnerFrame);
    ASSERT_FALSE(first.isNull());
    for (int frame = 0; frame < kRunnerFrames; ++frame) {
        SCOPED_TRACE(frame);
        const QImage image = LoadChartPicture(kFirstRunnerFrame + static_cast<unsigned>(frame));
        ASSERT_EQ(image.size(), first.size());
        // Alpha 128 is about half opaque, so a faint smoothed fringe along an edge does not count
        // as touching it. One such pixel on each edge is enough.
        bool bottom = false, right = false;
        for (int x = 0; x < image.width(); ++x)
            bottom = bottom || qAlpha(image.pixel(x, image.height() - 1)) >= 128;
        for (int y = 0; y < image.height(); ++y)
            right = right || qAlpha(image.pixel(image.width() - 1, y)) >= 128;
        EXPECT_TRUE(bottom) << "feet on the bottom edge";
        EXPECT_TRUE(right) << "foremost point on the right edge";
    }
}

// The 24-bit count of a BMP file's header (biBitCount at byte 28).
int BmpBitCount(const QByteArray& file) {
    // The field takes bytes 28 and 29, so at least 30 bytes are needed. Data that is too short or
    // not a BMP gives 0, which fails the comparison with 24.
    if (file.size() < 30 || !file.startsWith("BM"))
        return 0;
    // BMP fields are little-endian, and this reads them correctly whatever the byte order of the
    // machine.
    return qFromLittleEndian<quint16>(file.constData() + 28);
}

TEST(ChartPictures, MeterFacesAreOpaque24BitBitmaps) {
    for (const unsigned id : {meter_faces::kNoValueFace, meter_faces::kLowFace, meter_faces::kMiddleFace,
                              meter_faces::kHighFace}) {
        SCOPED_TRACE(id);
        // The depth is read from the raw file, because a decoded image may be held in another
        // pixel format.
        EXPECT_EQ(BmpBitCount(platform::resources::Load(QStringLiteral("BITMAP"), id)), 24);
        const std::unique_ptr<Gdiplus::Bitmap> face(Gdiplus::Bitmap::FromResource(id));
        ASSERT_EQ(face->GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(face->GetWidth(), static_cast<UINT>(meter_faces::kFaceWidth));
        EXPECT_EQ(face->GetHeight(), static_cast<UINT>(meter_faces::kFaceHeight));
        // A lowest alpha of 255 means that every pixel is opaque.
        EXPECT_EQ(AlphaOf(face->qimage().convertToFormat(QImage::Format_ARGB32)).lowest, 255);
    }
}

// The faces light the band of their own range: the scale at 0.15, 0.5 and
// 0.85 is red, yellow and green on the matching face and muted elsewhere.
TEST(ChartPictures, EachMeterFaceLightsItsOwnRange) {
    const unsigned faces[3] = {meter_faces::kLowFace, meter_faces::kMiddleFace, meter_faces::kHighFace};
    const double fractions[3] = {0.15, 0.5, 0.85};
    // Samples the colour on the scale 80 pixels from the needle's pivot. Fraction 0 is the start
    // angle, 1 the end angle and 0.5 halfway between them. The sine is subtracted because y grows
    // downwards in an image, and the result runs from 0 for grey to 255 for a pure colour.
    const auto saturation = [](const QImage& face, double fraction) {
        const double angle =
            (meter_faces::kStartAngle - (meter_faces::kStartAngle - meter_faces::kEndAngle) * fraction) *
            3.14159265358979 / 180.0;
        const QPoint at(qRound(meter_faces::kNeedlePivotX + 80 * std::cos(angle)),
                        qRound(meter_faces::kNeedlePivotY - 80 * std::sin(angle)));
        return QColor(face.pixel(at)).hsvSaturation();
    };
    for (int face = 0; face < 3; ++face) {
        const std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromResource(faces[face]));
        ASSERT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok);
        // Nine samples in all. The gap between 120 and 150 keeps a lit band clearly apart from a
        // muted one, so a half-lit band fails either way.
        for (int band = 0; band < 3; ++band) {
            if (band == face)
                EXPECT_GT(saturation(bitmap->qimage(), fractions[band]), 150) << face;
            else
                EXPECT_LT(saturation(bitmap->qimage(), fractions[band]), 120) << face << " band " << band;
        }
    }
}

} // namespace
