/*
 * Premultiplies a picture pixel by pixel through PremultiplyPixel, so single pixels and whole
 * pictures round alike.
 */
#include "KVRSDK/PremultiplyAlpha.h"

QRgb PremultiplyPixel(QRgb argb) {
    const unsigned alpha = qAlpha(argb);
    // The product is at most 65025 and is divided last to keep precision: channel 200 at alpha 128
    // gives 25600 / 255 = 100. No channel can end up above alpha.
    const auto scale = [alpha](unsigned channel) { return static_cast<int>(channel * alpha / 255); };
    return qRgba(scale(qRed(argb)), scale(qGreen(argb)), scale(qBlue(argb)), static_cast<int>(alpha));
}

QImage PremultipliedCopy(const QImage& picture) {
    // The loop reads each pixel as one QRgb, which needs this 32-bit format.
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    // The same bytes, relabelled: the values are written here, not by Qt's
    // conversion, which rounds differently.
    QImage result(straight.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < straight.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            out[x] = PremultiplyPixel(in[x]);
    }
    return result;
}
