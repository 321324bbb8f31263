// The strip palettes that the analysis library computes by arithmetic must
// match what the drawing layer paints with the same gradient settings: a
// 1280 x 1 premultiplied bitmap filled by a linear gradient brush from (0, 0)
// to (1279, 1) with the stops as its preset colours.
#include "KVRSDK/Numkit/ColourPalettes.h"
#include "platform/gfx/Gdiplus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace Gdiplus;

namespace {

std::vector<uint32_t> paintedPalette(const std::vector<uint32_t>& stops,
                                     const std::vector<float>& positions) {
    Bitmap bitmap(kStripPaletteSize, 1, PixelFormat32bppPARGB);
    Graphics graphics(&bitmap);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    std::vector<Color> colours(stops.begin(), stops.end());
    LinearGradientBrush brush(Point(0, 0), Point(kStripPaletteSize - 1, 1), colours.front(), colours.back());
    brush.SetInterpolationColors(colours.data(), positions.data(), static_cast<INT>(colours.size()));
    graphics.FillRectangle(&brush, 0, 0, kStripPaletteSize, 1);
    std::vector<uint32_t> palette(kStripPaletteSize);
    for (int x = 0; x < kStripPaletteSize; ++x) {
        Color c;
        bitmap.GetPixel(x, 0, &c);
        palette[x] = MakeColorRef(c.GetR(), c.GetG(), c.GetB());
    }
    return palette;
}

int channelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift : {0, 8, 16})
        largest = std::max(
            largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

std::vector<float> evenPositions(std::size_t count) {
    std::vector<float> positions(count);
    for (std::size_t k = 0; k < count; ++k)
        positions[k] = static_cast<float>(k) * (1.0f / static_cast<float>(count - 1));
    return positions;
}

TEST(ColourStripRender, ComputedPaletteMatchesTheGradientBrush) {
    struct Case {
        const char* name;
        std::vector<uint32_t> stops;
        std::vector<float> positions; // empty: spread evenly
    };
    const Case cases[] = {
        {"two stops", {0xFF000000, 0xFFFFFFFF}, {}},
        {"five ramps", {0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF0000, 0xFF000000}, {}},
        {"uneven stops", {0xFF2040FF, 0xFF30D030, 0xFFE03020}, {0.0f, 0.2f, 1.0f}},
    };
    for (const Case& c : cases) {
        const bool even = c.positions.empty();
        const std::vector<float> positions = even ? evenPositions(c.stops.size()) : c.positions;
        const std::vector<uint32_t> computed = GradientPalette(
            c.stops.data(), static_cast<int>(c.stops.size()), even ? nullptr : positions.data());
        const std::vector<uint32_t> painted = paintedPalette(c.stops, positions);
        int worst = 0, worstEntry = 0;
        double total = 0;
        for (int x = 0; x < kStripPaletteSize; ++x) {
            const int d = channelDifference(computed[x], painted[x]);
            total += d;
            if (d > worst) {
                worst = d;
                worstEntry = x;
            }
        }
        // The drawing layer paints gradients through Qt's gradient colour
        // table, which lags the exact ramp by a few levels where it is steep
        // (255 levels over 256 entries) and stops 2 levels short of the end
        // colour; a wrong stop, order or channel differs by far more.
        EXPECT_LE(total / kStripPaletteSize, 3.0) << c.name;
        EXPECT_LE(worst, 8) << c.name << ": entry " << worstEntry << " computed " << std::hex
                            << computed[worstEntry] << " painted " << painted[worstEntry];
    }
}

} // namespace
