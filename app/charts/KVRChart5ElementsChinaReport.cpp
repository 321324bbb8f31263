// The five-element report painter: the values of the examination's clean RR
// intervals and the paper look of the diagram.
#include "app/charts/KVRChart5ElementsChina.h"

#include "KVRSDK/Numkit/LevelIndices.h"

#include <algorithm>

using namespace Gdiplus;

// Turns RR intervals into twelve level values and paints them as the diagram for a printed page.
// DrawReport runs the whole path: values from the intervals, a scale from the rectangle, the paper
// look from that scale, then the shared diagram painter. The methods here are static and touch no
// window state, so a report needs no chart window.
FiveElementValues CKVRChart5ElementsChina::ValuesOfIntervals(const std::vector<int>& rr) {
    FiveElementValues values{};
    for (int level = 0; level < 12; ++level) {
        // Starting at -1 makes a level whose call leaves v untouched end up as 1 through the test
        // below.
        double v = -1.0;
        ComputeLevelIndex(rr, level, v, TRUE);
        // Value index i holds level (i + 8) mod 12; a failed level counts 1.
        values[static_cast<size_t>((level + 4) % 12)] = v <= 1.0 ? 1.0 : v;
    }
    return values;
}

// The tighter side decides: 180 by 120 gives min(0.176, 0.156) = 0.156.
float CKVRChart5ElementsChina::ReportScale(const RectF& rect) {
    return std::min(rect.Width / 1024.0f, rect.Height / 768.0f);
}

ElementDiagramLook CKVRChart5ElementsChina::ReportLook(float s) {
    const Color white(255, 255, 255);
    const Color black(0, 0, 0);
    ElementDiagramLook look{};
    look.outline = black;
    look.outlineWidth = 0.2f;
    look.ringInterior = {white, white, white};
    look.ringOutline = Color(245, 245, 245);
    look.ringOutlineWidth = 1.0f;
    look.ringLineWidth = 0.1f;
    look.generating = {black, 0.4f, 7.0f, 6.0f, 2.0f};
    look.marker = {black, 0.8f, 10.0f, 9.0f, 0.0f};
    look.markerEndsAtBottom = true;
    look.gradientShrunk = false;
    look.bandTop = 0.85f;
    look.sideLabelTop = -0.15f;
    look.halfLabelShadow = false;
    look.uniformElementFormat = true;
    // The one entry that follows s: 0.15625 gives 2.81 mm, while scales under 0.125 stop at 2.25
    // mm.
    look.fontSize = std::max(1.5f * s * 12.0f, 2.25f);
    look.fontUnit = UnitMillimeter;
    look.halfLabelText = black;
    look.darkHalfLabelText = black;
    look.elementText = black;
    return look;
}

ArrowPenLook CKVRChart5ElementsChina::ReportPentagram() {
    // Black, since white would not show on the white interior.
    return {Color(0, 0, 0), 0.4f, 6.0f, 4.0f, 1.0f};
}

void CKVRChart5ElementsChina::DrawReport(Graphics* g, RectF rect, const std::vector<int>& rr,
                                         float /*minuteOfDay*/) {
    if (!g)
        return;
    const FiveElementValues values = ValuesOfIntervals(rr);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    DrawFiveElementsDiagram(g, rect, values, ReportLook(ReportScale(rect)), ReportPentagram());
}
