/*
 * Turns fractal colour words into GDI+ bitmaps and draws the rounded square behind them.
 * MakeFrameBitmap renders one frame in place, MakePictureBitmap converts an existing array of
 * words, and ShownPicture keeps a scaled copy of a frame's picture inside the frame. Both makers
 * pass each word through FractalAlpha and write only between LockBits and UnlockBits. They return
 * null on failure, so callers must test the result.
 */
#include "KVRSDK/Charts/FractalPicture.h"

#include "KVRSDK/Numkit/FractalImage.h"

#include <cstring>
#include <vector>

using namespace Gdiplus;

std::unique_ptr<Bitmap> MakeFrameBitmap(int width, int height, double index, const std::atomic<bool>* stop) {
    if (width < 1 || height < 1)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
    BitmapData data{};
    const Rect all(0, 0, width, height);
    if (bitmap->LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
        return nullptr;
    // The renderer is given no stride and the loop below runs straight through the words, so rows
    // must follow each other without padding: 500 pixels need a stride of exactly 2000 bytes.
    if (data.Stride != width * 4) {
        bitmap->UnlockBits(&data);
        return nullptr;
    }
    auto* words = static_cast<uint32_t*>(data.Scan0);
    RenderFractalImage(index, words, width, height, kFractalMarkerColour, stop);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        // The marker 0x00010101 keeps alpha 0 and is stored as 0, while 0x00FF0000 becomes
        // 0xFFFF0000. At full alpha, premultiplied and plain values are the same, so no scaling is
        // needed.
        const uint32_t argb = FractalAlpha(words[i]);
        // Premultiplied: a transparent word has no colour either.
        words[i] = (argb >> 24) == 0 ? 0u : argb;
    }
    bitmap->UnlockBits(&data);
    if (stop && stop->load())
        return nullptr;
    return bitmap;
}

std::unique_ptr<Bitmap> MakePictureBitmap(const uint32_t* colours, int side) {
    if (!colours || side < 1)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>(side, side, PixelFormat32bppARGB);
    BitmapData data{};
    const Rect all(0, 0, side, side);
    if (bitmap->LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
        return nullptr;
    for (int y = 0; y < side; ++y) {
        // Stride counts bytes, so the row is found on a byte pointer; this also copes with padded
        // rows. The source has no padding.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(data.Scan0) +
                                                static_cast<ptrdiff_t>(y) * data.Stride);
        const uint32_t* source = colours + static_cast<size_t>(y) * static_cast<size_t>(side);
        for (int x = 0; x < side; ++x)
            row[x] = FractalAlpha(source[x]);
    }
    bitmap->UnlockBits(&data);
    return bitmap;
}

void FillFractalSquare(Graphics* g, const RectF& rect, const Brush& brush) {
    if (!g)
        return;
    const float x = rect.X, y = rect.Y, w = rect.Width, h = rect.Height;
    // For a 100 x 100 square the offset is 20, and the points run clockwise from (x + 20, y).
    const float o = 0.2f * w; // the corner offset, on both axes
    const PointF points[8] = {{x + o, y},         {x + w - o, y}, {x + w, y + o}, {x + w, y + h - o},
                              {x + w - o, y + h}, {x + o, y + h}, {x, y + h - o}, {x, y + o}};
    g->FillClosedCurve(&brush, points, 8, FillModeAlternate, 0.4f);
}

Bitmap* ShownPicture(KVR_FRACTAL_FRAME& frame, int width, int height) {
    if (!frame.picture || width < 1 || height < 1)
        return frame.picture.get();
    // Only the size is compared, so code that gives the frame another picture must reset shown as
    // well. The frame owns the returned bitmap.
    if (!frame.shown || static_cast<int>(frame.shown->GetWidth()) != width ||
        static_cast<int>(frame.shown->GetHeight()) != height) {
        frame.shown = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
        Graphics g(frame.shown.get());
        g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        g.DrawImage(frame.picture.get(), Rect(0, 0, width, height));
    }
    return frame.shown.get();
}
