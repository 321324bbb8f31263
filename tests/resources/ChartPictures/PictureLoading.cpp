/*
 * Brings picture resources into one 32-bit format, whose alpha channel can then be turned into a
 * black and white mask.
 */
#include "PictureLoading.h"

#include "KVRSDK/ImageHelpers.h"

#include <memory>

QImage LoadChartPicture(unsigned id) {
    const std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(id));
    if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok)
        return {};
    return bitmap->qimage().convertToFormat(QImage::Format_ARGB32);
}

QImage OpaqueMask(const QImage& picture, int threshold) {
    QImage mask(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        // Reading a row as QRgb needs 32-bit pixels, which LoadChartPicture delivers; convert
        // pictures from elsewhere first.
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            out[x] = qAlpha(line[x]) >= threshold ? 255 : 0;
    }
    return mask;
}
