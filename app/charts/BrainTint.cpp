/*
 * Blends a grey brain picture with palette colours looked up through two value maps and returns
 * the result as a bitmap. The picture and the palette are each built on first use and kept for
 * later calls, so a call costs one pass over the pixels. That pass shares its mixing code with the
 * single-pixel function, which keeps the two results equal.
 */
#include "app/charts/BrainTint.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/Numkit/BrainMap.h"
#include "KVRSDK/Numkit/ColourPalettes.h"

#include <algorithm>
#include <memory>

using namespace Gdiplus;

namespace {

constexpr UINT kBrainPicture = 256;

uint32_t channel(uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// The weights of the two map colours at phase t.
struct TintWeights {
    float first, second;
};

TintWeights weightsAt(float t) {
    return {0.6f * (1.0f - t), 0.6f * t};
}

uint32_t mixChannel(uint32_t pixel, uint32_t c1, uint32_t c2, TintWeights w, int shift) {
    const float value = static_cast<float>(channel(pixel, shift)) * 0.5f +
                        static_cast<float>(channel(c1, shift)) * w.first +
                        static_cast<float>(channel(c2, shift)) * w.second;
    return static_cast<uint32_t>(std::min(value, 255.0f)) << shift;
}

inline uint32_t tintWith(uint32_t pixel, uint32_t c1, uint32_t c2, TintWeights w) {
    return (pixel & 0xFF000000u) | mixChannel(pixel, c1, c2, w, 16) | mixChannel(pixel, c1, c2, w, 8) |
           mixChannel(pixel, c1, c2, w, 0);
}

std::vector<uint32_t> readBrainPicture() {
    const std::unique_ptr<Bitmap> picture(LoadPngResource(kBrainPicture));
    if (!picture || picture->GetWidth() != static_cast<UINT>(kBrainPictureWidth) ||
        picture->GetHeight() != static_cast<UINT>(kBrainPictureHeight))
        return {};
    BitmapData data{};
    const Rect all(0, 0, kBrainPictureWidth, kBrainPictureHeight);
    if (picture->LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return {};
    std::vector<uint32_t> pixels(kBrainPictureCells);
    for (int y = 0; y < kBrainPictureHeight; ++y) {
        // Rows are stepped by the stride in bytes, which need not equal width × 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        std::copy(row, row + kBrainPictureWidth, pixels.begin() + y * kBrainPictureWidth);
    }
    picture->UnlockBits(&data);
    return pixels;
}

} // namespace

const BrainPalette& BrainMapPalette() {
    static const BrainPalette palette = [] {
        const std::vector<uint32_t> ramps = FiveRampPalette();
        BrainPalette p{};
        for (int k = 0; k < kBrainPaletteSize; ++k) {
            const uint32_t ref = ramps[kBrainPaletteSize - 1 - k];
            // Red sits in the ramp entry's low byte but in bits 16 to 23 of ARGB, so red and blue
            // trade places: 0x00102030 becomes 0xFF302010.
            p[k] = 0xFF000000u | (channel(ref, 0) << 16) | (channel(ref, 8) << 8) | channel(ref, 16);
        }
        return p;
    }();
    return palette;
}

uint32_t TintBrainPixel(uint32_t pixel, uint32_t c1, uint32_t c2, float t) {
    return tintWith(pixel, c1, c2, weightsAt(t));
}

const std::vector<uint32_t>& BrainPicturePixels() {
    // A failed read is kept as well: the vector then stays empty with no second attempt.
    static const std::vector<uint32_t> pixels = readBrainPicture();
    return pixels;
}

// Each map must hold one value per picture pixel, row by row; a null map also gives null. The
// caller owns the bitmap.
Bitmap* TintBrainPicture(const uint16_t* map1, const uint16_t* map2, float t) {
    const std::vector<uint32_t>& source = BrainPicturePixels();
    if (source.empty() || !map1 || !map2)
        return nullptr;
    const BrainPalette& palette = BrainMapPalette();
    const TintWeights weights = weightsAt(t);
    std::vector<uint32_t> tinted(source.size());
    for (size_t k = 0; k < source.size(); ++k) {
        // Fully transparent pixels stay as they are: nothing of them shows.
        tinted[k] = (source[k] >> 24) == 0 ? source[k]
                                           : tintWith(source[k], BrainPaletteColour(palette, map1[k]),
                                                      BrainPaletteColour(palette, map2[k]), weights);
    }
    return new Bitmap(kBrainPictureWidth, kBrainPictureHeight, kBrainPictureWidth * 4, PixelFormat32bppARGB,
                      reinterpret_cast<const BYTE*>(tinted.data()));
}
