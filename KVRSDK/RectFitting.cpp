/*
 * Fits scale both sides of the source by one factor, so its proportions hold, and then share one
 * helper that centres the result in the box. They differ in which axis is settled first and in
 * what makes the other axis take over. The fits to height and to fill divide by the source size,
 * so it must not be zero.
 */
#include "KVRSDK/RectFitting.h"

namespace {

// A fitted side longer than the box gives a negative margin, so the overflow is split evenly over
// both edges.
void centre(float x, float y, float width, float height, float fittedWidth, float fittedHeight,
            Gdiplus::RectF* out) {
    *out = Gdiplus::RectF(x + (width - fittedWidth) / 2.0f, y + (height - fittedHeight) / 2.0f, fittedWidth,
                          fittedHeight);
}

} // namespace

void FitRectInside(float x, float y, float width, float height, float sourceWidth, float sourceHeight,
                   Gdiplus::RectF* out) {
    float fw = sourceWidth;
    float fh = sourceHeight;
    if (fw > width) {
        fh = width / fw * fh;
        fw = width;
    }
    // Tests the height already reduced above: 400x300 in a 200x100 box becomes 200x150, then about
    // 133x100.
    if (fh > height) {
        fw = height / fh * fw;
        fh = height;
    }
    centre(x, y, width, height, fw, fh, out);
}

void FitRectToHeight(float x, float y, float width, float height, float sourceWidth, float sourceHeight,
                     Gdiplus::RectF* out) {
    float fh = height;
    float fw = height / sourceHeight * sourceWidth;
    if (fw > width) {
        fw = width;
        fh = width / sourceWidth * sourceHeight;
    }
    centre(x, y, width, height, fw, fh, out);
}

float FitRectToFill(float x, float y, float width, float height, float sourceWidth, float sourceHeight,
                    Gdiplus::RectF* out) {
    float fh = height;
    float fw = height / sourceHeight * sourceWidth;
    // The opposite test to FitRectToHeight: width takes over when the scaled picture is too
    // narrow, so no gap is left at the sides.
    if (width > fw) {
        fw = width;
        fh = width / sourceWidth * sourceHeight;
    }
    centre(x, y, width, height, fw, fh, out);
    return fh / sourceHeight;
}
