/*
 * Renders sample pictures from the drawing functions and saves them as PNG sheets for viewing,
 * with loose checks on the way. Artificial RR series with different breathing periods and
 * amplitudes supply the input for all but the fractal images. The calculated colours carry red in
 * the lowest byte and go through fromColorRef before Qt paints them. The sheets are written to the
 * working directory, which has to be writable for the tests to pass.
 */
#include "KVRSDK/Numkit/BrainMap.h"
#include "KVRSDK/Numkit/ColourPalettes.h"
#include "KVRSDK/Numkit/ColourStrips.h"
#include "KVRSDK/Numkit/FractalImage.h"
#include "KVRSDK/Numkit/SpectralIndices.h"
#include "KVRSDK/Numkit/WaveRings.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

// Red sits in bits 0 to 7, green in 8 to 15 and blue in 16 to 23, so 0x0000FF is pure red. Bits
// above 23 are ignored.
QColor fromColorRef(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// An RR series with breathing waves, a slow drift and some noise.
std::vector<int> breathingSeries(int count, double period, double amplitude, unsigned seed) {
    // The fixed seed gives the same series on each run with one standard library. Another library
    // may turn the same generator output into different noise, so checks on these series should
    // stay loose.
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 12);
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] = static_cast<int>(std::lround(820 + amplitude * std::sin(2 * M_PI * i / period) +
                                             30 * std::sin(2 * M_PI * i / 90) + noise(random)));
    return rr;
}

// Guards against blank pictures: an evenly filled image gives 1.
std::size_t distinctColours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST(NumkitPictures, FractalImages) {
    constexpr int kSize = 400;
    const double scores[] = {0, 50, 100};
    QImage sheet(3 * kSize, kSize, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        QImage picture(kSize, kSize, QImage::Format_RGB32);
        // A 32-bit image has no padding between its rows, so the pixel memory can be handed over
        // as one array of kSize * kSize values.
        RenderFractalImage(scores[i], reinterpret_cast<uint32_t*>(picture.bits()), kSize, kSize, 0x010101);
        EXPECT_GT(distinctColours(picture), 10u) << "score " << scores[i];
        // The painter is a temporary that ends with this statement, so none is active on the sheet
        // when it is saved.
        QPainter(&sheet).drawImage(i * kSize, 0, picture);
    }
    ASSERT_TRUE(sheet.save("fractal-images.png"));
}

TEST(NumkitPictures, BrainMaps) {
    const std::vector<uint32_t> palette = FiveRampPalette();
    const double periods[] = {4.5, 9, 14};
    QImage sheet(3 * (2 * kBrainPictureWidth + 10), kBrainPictureHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < 3; ++i) {
        float meanIndex = 0;
        std::vector<uint16_t> cells;
        // Created anew for each series with the same seed, so a map does not depend on the maps
        // made before it.
        BrainMapRandom random(11);
        ComputeBrainMap(breathingSeries(400, periods[i], 25 + 30 * i, 5 + i), &meanIndex, &cells, random);
        // Must hold before the loops below, which index the cells without a bounds check. The two
        // halves lie one after the other, the second starting at kBrainPictureCells.
        ASSERT_EQ(cells.size(), 2u * kBrainPictureCells);
        EXPECT_GT(meanIndex, 0);
        EXPECT_LE(meanIndex, 1);
        for (int half = 0; half < 2; ++half) {
            QImage picture(kBrainPictureWidth, kBrainPictureHeight, QImage::Format_RGB32);
            for (int y = 0; y < kBrainPictureHeight; ++y)
                for (int x = 0; x < kBrainPictureWidth; ++x)
                    picture.setPixelColor(
                        x, y,
                        fromColorRef(palette[cells[half * kBrainPictureCells + y * kBrainPictureWidth + x]]));
            painter.drawImage(i * (2 * kBrainPictureWidth + 10) + half * kBrainPictureWidth, 0, picture);
        }
    }
    // The painter must let go of the sheet before it is saved.
    painter.end();
    ASSERT_TRUE(sheet.save("brain-maps.png"));
}

// A strip drawn as the charts draw it: each pair colours the positions from
// its own down to the next pair's, 70.5 at the left edge.
void drawStrip(QPainter& painter, int top, const std::vector<double>& positions,
               const std::vector<uint32_t>& colours, int count) {
    constexpr double kScale = 10;
    for (int k = 0; k < count; ++k) {
        // Positions fall from 70.5 towards 0, and the last pair runs down to 0. With positions
        // 70.5 and 60.5 the first bar goes from x 0 to 101; the extra pixel overlaps the next bar
        // so that no gap shows.
        const double next = k + 1 < count ? positions[k + 1] : 0;
        const double left = (70.5 - positions[k]) * kScale;
        const double right = (70.5 - next) * kScale + 1;
        painter.fillRect(QRectF(left, top, std::max(1.0, right - left), 40), fromColorRef(colours[k]));
    }
}

TEST(NumkitPictures, ColourStrips) {
    const uint32_t stops[] = {0xFF2040FF, 0xFF20E0E0, 0xFF30D030, 0xFFF0E020, 0xFFE03020, 0xFF300000};
    // From no variation at all to very strong waves, and finally a series of only seven values.
    const std::vector<std::vector<int>> series = {
        std::vector<int>(200, 800),          breathingSeries(300, 5, 40, 1),
        breathingSeries(300, 9, 120, 2),     breathingSeries(300, 12, 260, 3),
        {310, 320, 330, 350, 360, 300, 290},
    };
    QImage sheet(710, static_cast<int>(series.size()) * 2 * 50, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int row = 0;
    for (const std::vector<int>& rr : series) {
        // Sized for the largest number of pairs, because the size is not passed to
        // ComputeColorStrip.
        std::vector<double> positions(kStripMaxPairs);
        std::vector<uint32_t> colours(kStripMaxPairs);
        int32_t count = 0;
        ComputeColorStrip(rr, stops, 6, positions.data(), colours.data(), &count, nullptr);
        ASSERT_GT(count, 0);
        ASSERT_LE(count, kStripMaxPairs);
        EXPECT_EQ(positions[0], 70.5);
        drawStrip(painter, 50 * row++, positions, colours, count);
        // Works on the same arrays and the count from ComputeColorStrip, so it has to run after
        // that call and after the first strip is drawn.
        ComputeSpectralIndex(rr, positions.data(), colours.data(), count);
        drawStrip(painter, 50 * row++, positions, colours, count);
    }
    painter.end();
    ASSERT_TRUE(sheet.save("colour-strips.png"));
}

TEST(NumkitPictures, WaveRings) {
    constexpr int kWidth = 320, kHeight = 240;
    const double periods[] = {5, 8.5};
    QImage sheet(2 * kWidth + 10, kHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < 2; ++i) {
        const std::vector<int> rr = breathingSeries(400, periods[i], 50, 9 + i);
        std::vector<uint32_t> pixels(kWidth * kHeight, 0xFFFFFF);
        WaveRingPlot plot;
        int points = 0;
        // Each call continues from the state kept in plot and returns 1 as long as there is more
        // to draw. Plot and pixels must therefore stay the same during the loop, and each series
        // needs a fresh pair.
        while (DrawWaveRings(plot, pixels.data(), kWidth, kHeight, false, rr.data(), 400) == 1)
            ++points;
        EXPECT_GT(points, 1000);
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture.setPixelColor(x, y, fromColorRef(pixels[y * kWidth + x]));
        EXPECT_GT(distinctColours(picture), 2u);
        painter.drawImage(i * (kWidth + 10), 0, picture);
    }
    painter.end();
    ASSERT_TRUE(sheet.save("wave-rings.png"));
}

} // namespace
