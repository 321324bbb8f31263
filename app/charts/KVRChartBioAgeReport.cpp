// The bio-age chart's report painter: the age scale, the life curves with
// both ages marked and the two caption rows, in millimetres.
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartBioAge.h"
#include "app/charts/LifeCurve.h"

#include "KVRSDK/PatientAge.h"
#include "KVRSDK/RecordTimeStamp.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Draws the life curves onto a report page without a window or any stored chart state; everything
// comes in as arguments. DrawReport splits the rectangle into a body and a caption row, takes a
// band off the body for the scale, and works out both ages from the birth date, the record's name
// and the score. The scale comes first, then either the no-birth-date text or the curves, and the
// caption rows last if asked for. Sizes are in millimetres, so the Graphics must already be using
// that page unit.
constexpr float kRowHeight = 4.0f;
constexpr float kScaleBand = 5.0f;
constexpr float kFontSize = 2.0f; // mm
const Color kAgeBlue(0, 100, 255);

int recordAge(const COleDateTime& birth, const QString& recordPath) {
    // The recording time is parsed from the file name alone; a path without a slash is taken
    // whole, since lastIndexOf then gives -1.
    const QString name = recordPath.mid(recordPath.lastIndexOf(QLatin1Char('/')) + 1);
    return CurveIndex(GetAgeInYears(birth, ParseRecordTimeStamp(name)));
}

// Labels at 0, 20, 40, 60 and 80 (the last four without their last
// character, centred on their age) and the whole label of 100 at the end.
void drawScale(Graphics* g, const RectF& body, const QString& format) {
    const Font font(FontFamily::GenericSansSerif(), kFontSize, FontStyleRegular, UnitMillimeter);
    const Color black(0, 0, 0);
    const float y = body.GetBottom();
    for (int i = 0; i <= 80; i += 20) {
        // The value is passed as a double, so the format needs a floating-point placeholder.
        QString label = Sprintf(format, static_cast<double>(i));
        // In a body 150 wide, age 20 stands at 30 and its label box runs from 25 to 35. The labels
        // of 0 and 100 are aligned to the body's edges instead, so they don't stick out.
        const float x = body.X + static_cast<float>(i) * body.Width / 100;
        if (i == 0) {
            DrawAlignedText(g, label, font, RectF(x, y, 10, 3), StringAlignmentNear, StringAlignmentCenter,
                            black);
            continue;
        }
        label.chop(1);
        DrawAlignedText(g, label, font, RectF(x - 5, y, 10, 3), StringAlignmentCenter, StringAlignmentCenter,
                        black);
    }
    DrawAlignedText(g, Sprintf(format, 100.0), font, RectF(body.GetRight() - 10, y, 10, 3),
                    StringAlignmentFar, StringAlignmentCenter, black);
}

void drawCurves(Graphics* g, const RectF& body, int age, int bioAge) {
    LifeCurves curves = MakeLifeCurves(body.X, body.GetBottom(), body.Width, body.Height, age, bioAge);
    // The stretched curve stops at the body's right edge.
    for (size_t i = 1; i < curves.bio.size(); ++i)
        if (curves.bio[i].X > body.GetRight())
            curves.bio[i] = PointF(body.GetRight(), curves.bio[i - 1].Y);
    const int d = age - bioAge;
    const Color bioColour = d >= 0 ? Color(0, 164, 0) : Color(164, 0, 0);
    SolidBrush chronoFill(Color(150, 224, 255));
    SolidBrush bioFill(d >= 0 ? Color(144, 255, 144) : Color(255, 144, 144));
    const auto fill = [&](const auto& points, Brush& brush) {
        g->FillClosedCurve(&brush, points.data(), static_cast<INT>(points.size()), FillModeAlternate, 0.0f);
    };
    if (d >= 0) {
        fill(curves.bio, bioFill);
        // With equal ages only the biological fill is drawn.
        if (d > 0)
            fill(curves.chrono, chronoFill);
    } else {
        fill(curves.chrono, chronoFill);
        fill(curves.bio, bioFill);
    }
    Pen agePen(kAgeBlue, 0.3f);
    Pen bioPen(bioColour, 0.3f);
    g->DrawCurve(&agePen, curves.chrono.data(), kLifeCurveAges, 0.0f);
    g->DrawCurve(&bioPen, curves.bio.data(), kLifeCurveAges, 0.0f);

    const PointF a = curves.chrono[CurveIndex(age)];
    const PointF b = curves.bio[CurveIndex(bioAge)];
    Pen cross(Color(0, 64, 128), 0.1f);
    g->DrawLine(&cross, body.X, a.Y, body.GetRight(), a.Y);
    g->DrawLine(&cross, a.X, body.Y + 0.1f * body.Height, a.X, body.GetBottom() - 0.02f * body.Height);
    SolidBrush white(Color(255, 255, 255));
    Pen dotPen(kAgeBlue, 0.3f);
    g->FillEllipse(&white, a.X - 0.45f, a.Y - 0.45f, 1.0f, 1.0f);
    g->DrawEllipse(&dotPen, a.X - 0.45f, a.Y - 0.45f, 1.0f, 1.0f);

    const float r = 14.0f * 0.15f;
    // With the right edge at 150 and the point at 149, the overflow is 149 + 2.1 - 150 = 1.1, so
    // the marker starts at 145.8.
    const float overflow = std::max(0.0f, b.X + r - body.GetRight());
    const RectF marker(b.X - r - overflow, b.Y - r, 5.2f, 5.2f);
    Pen markerPen(bioColour, 0.3f);
    g->FillEllipse(&white, marker);
    g->DrawEllipse(&markerPen, marker);
    const Font font(FontFamily::GenericSansSerif(), kFontSize, FontStyleRegular, UnitMillimeter);
    DrawAlignedText(g, CKVRChartBioAge::DifferenceText(age, bioAge), font, marker, StringAlignmentCenter,
                    StringAlignmentCenter, Color(64, 64, 64));
}

} // namespace

void CKVRChartBioAge::DrawReport(Graphics* g, RectF rect, const COleDateTime& birth,
                                 const QString& recordPath, double value, const QString& scaleFormat,
                                 const QString& ageFormat, const QString& ageCaption,
                                 const QString& bioCaption, const QString& noBirthDate, bool inlineLayout,
                                 bool captionRows) {
    if (!g)
        return;
    RectF body, row;
    LayoutLabelRow(rect.X, rect.Y, rect.Width, rect.Height, 2, kRowHeight, &body, &row, false);
    // Has to come before the drawing: the scale writes its labels just below the body's bottom,
    // into the band freed here.
    body.Height -= kScaleBand;
    const int age = recordAge(birth, recordPath);
    const int bioAge = ComputeBiologicalAge(age, static_cast<float>(value));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    drawScale(g, body, scaleFormat);
    // The scale is already on the page at this point, so a report without a birth date shows it
    // together with the text.
    if (age == 0) {
        const Font font(FontFamily::GenericSansSerif(), kFontSize, FontStyleRegular, UnitMillimeter);
        DrawAlignedText(g, noBirthDate, font, body, StringAlignmentCenter, StringAlignmentCenter,
                        Color(128, 191, 128));
        return;
    }
    drawCurves(g, body, age, bioAge);
    if (!captionRows)
        return;
    // A row lower than 4 mm shrinks the caption's height, and the second caption moves down by
    // that same height.
    RectF caption(row.X, row.Y, rect.Width, std::min(kRowHeight, row.Height));
    DrawLabelText(g, caption, ageCaption, Sprintf(ageFormat, age), inlineLayout);
    caption.Y += caption.Height;
    DrawLabelText(g, caption, bioCaption, Sprintf(ageFormat, bioAge), inlineLayout);
}
