// The meridian report painter: the clock and the bar panel of an
// examination's clean RR intervals, in print colours, for a report page.
#include "app/charts/KVRChartMeridians2.h"

#include <cmath>
#include <memory>

using namespace Gdiplus;

// Paints the clock and bar panel onto a report page by way of a transparent bitmap. DrawReport
// computes the values, narrows the area with ReportArea, draws in millimetres and copies the
// result to the target. An area of 100 by 120 becomes 75 wide and moves right by 12.5; a tall
// enough one stays unchanged.
RectF CKVRChartMeridians2::ReportArea(RectF area) {
    if (area.Height < 1.6f * area.Width) {
        const float narrowed = area.Height / 1.6f;
        area.X += (area.Width - narrowed) / 2.0f;
        area.Width = narrowed;
    }
    return area;
}

void CKVRChartMeridians2::DrawReport(Graphics* target, RectF area, const std::vector<int>* rr,
                                     float minuteOfDay, const MeridianTexts& names) {
    if (!target)
        return;
    MeridianValues index, partA, partB;
    // ComputeValues leaves the arrays alone without a series, so the -1 survives and the test
    // below ends the report.
    index.fill(-1.0f);
    partA.fill(-1.0f);
    partB.fill(-1.0f);
    ComputeValues(rr, index, partA, partB);
    if (index[0] < 0.0f)
        return;
    area = ReportArea(area);
    const int width = static_cast<int>(area.Width * target->GetDpiX() / 25.4f);
    const int height = static_cast<int>(area.Height * target->GetDpiY() / 25.4f);
    if (width <= 0 || height <= 0)
        return;
    auto bitmap = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Ok)
        return;
    // Matching the target's resolution makes the millimetre coordinates span exactly this bitmap.
    bitmap->SetResolution(target->GetDpiX(), target->GetDpiY());
    {
        // The inner scope ends this Graphics before the bitmap is drawn.
        Graphics g(bitmap.get());
        if (g.GetLastStatus() != Ok)
            return;
        g.SetPageUnit(UnitMillimeter);
        g.Clear(Color(0, 0, 0, 0));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        const MeridianClockContent content{&names, &index, &partA, &partB, RecordSlot(minuteOfDay), 1.0f};
        DrawMeridianReportView(&g, area.Width, area.Height, content);
    }
    target->DrawImage(bitmap.get(), area);
}
