// Premultiplied alpha as layered windows take it: each of red, green and
// blue becomes channel × alpha / 255 with integer division (rounding down),
// alpha is kept.
#pragma once

#include <QImage>
#include <QRgb>

// One straight ARGB pixel premultiplied.
QRgb PremultiplyPixel(QRgb argb);

// A premultiplied copy of a picture, read as straight 32-bit ARGB; the
// result has the format QImage::Format_ARGB32_Premultiplied.
QImage PremultipliedCopy(const QImage& picture);
