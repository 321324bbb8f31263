// The fractal chart's report painter: the picture of the index over its blue
// rounded square, under a label row with the index in per cent.
#include "KVRSDK/Charts/KVRChartFractal.h"

#include "KVRSDK/Numkit/FractalImage.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <vector>

using namespace Gdiplus;

// Static, so it renders its own picture from the index and uses no chart's m_picture.
void CKVRChartFractal::DrawReport(Graphics* g, RectF rect, double index, const QString& label,
                                  bool inlineLayout) {
    if (!g)
        return;
    constexpr float kRowHeight = 4.0f;
    RectF body, row;
    LayoutLabelRow(rect.X, rect.Y, rect.Width, rect.Height, 1, kRowHeight, &body, &row, true);
    // The side comes from the shorter dimension: a body of 100 x 60 gives 42, one of 60 x 100
    // gives 36.
    const float side = body.Height > body.Width ? 0.6f * body.Width : 0.7f * body.Height;
    const RectF square(body.X + (body.Width - side) / 2, body.Y + (body.Height - side) / 2, side, side);

    std::vector<uint32_t> words(static_cast<size_t>(kPictureSide) * kPictureSide);
    RenderFractalImage(index, words.data(), kPictureSide, kPictureSide, kFractalMarkerColour);
    const std::unique_ptr<Bitmap> picture = MakePictureBitmap(words.data(), kPictureSide);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush blue(Color(255, 0, 0, 255));
    FillFractalSquare(g, square, blue);
    // Without a bitmap the blue square and the label row still appear.
    if (picture)
        g->DrawImage(picture.get(), square);

    // Only the printed number is raised to 1. An index of 0.3 is rendered as 0.3 but reads 1%.
    const QString text = platform::format::Sprintf(QStringLiteral("%.0f%%"), std::max(index, 1.0));
    DrawLabelText(g, RectF(row.X, row.Y, rect.Width, std::min(kRowHeight, row.Height)), label, text,
                  inlineLayout);
}
