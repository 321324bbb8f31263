// The six-element chart window and its report painter.
#include "app/charts/KVRChart6ElementsChina.h"

#include "app/charts/ChartText.h"
#include "app/charts/KVRChart5ElementsChina.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/Numkit/BodyFrequencyBands.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include <algorithm>
#include <memory>

using namespace Gdiplus;

// Shows twelve values as the six-element diagram or, when m_data is not 0, an information panel in
// its place. The window path stores values in SetValues and paints them in DrawContent; the static
// report path computes its own from RR intervals and uses no window state. Both end in
// DrawSixElementsDiagram and differ in look, hexagram and sheet. The looks are derived from the
// five-element chart, so changes made there show up here too.
CKVRChart6ElementsChina::CKVRChart6ElementsChina()
    : CKVRVariantChart({RenderVariant::PlotDirty, FrameVariant::UnlockedBluePlot, TimerVariant::SingleFrame,
                        DataSwitch::Immediate}) {}

// The window is destroyed here, while this class's overrides still apply; once the base destructor
// runs, OnDestroy of this class is no longer reached.
CKVRChart6ElementsChina::~CKVRChart6ElementsChina() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKVRChart6ElementsChina::SetColor(Color colour) {
    m_colour = colour;
}

// The caller must pass twelve readable doubles. The mode is reset before Render so that the new
// picture is the diagram even if the panel was showing.
void CKVRChart6ElementsChina::SetValues(const double values[12]) {
    std::copy(values, values + 12, m_values.begin());
    m_data = 0;
    Render();
}

ElementDiagramLook CKVRChart6ElementsChina::WindowLook(float s) {
    ElementDiagramLook look = CKVRChart5ElementsChina::WindowLook(s);
    look.uniformElementFormat = true;
    look.halfLabelShadow = true;
    return look;
}

ElementDiagramLook CKVRChart6ElementsChina::ReportLook(float s) {
    return CKVRChart5ElementsChina::ReportLook(s);
}

// The initialiser is positional, so its order must follow the fields of HexagramLook. The fourth
// entry grows with the UI scale: s = 2 gives 6.
HexagramLook CKVRChart6ElementsChina::WindowHexagram(float s) {
    return {0.35f, Color(62, 158, 255), Color(255, 0, 0), 3.0f * s, true};
}

// Fixed numbers for paper: unlike the window's version, nothing here depends on a scale.
HexagramLook CKVRChart6ElementsChina::ReportHexagram() {
    return {0.3f, Color(0, 0, 0), Color(255, 165, 0), 0.4f, false};
}

// Returning -1 makes window creation fail. The values are zeroed here, so SetValues has an effect
// only after the window exists.
int CKVRChart6ElementsChina::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    m_values.fill(0.0);
    return 0;
}

// The window handle is still valid during this message, so the timer can be stopped after the base
// class has done its part.
void CKVRChart6ElementsChina::OnDestroy() {
    CKVRVariantChart::OnDestroy();
    KillTimer(kFrameTimer);
}

void CKVRChart6ElementsChina::OnSize(UINT type, int cx, int cy) {
    // A zero size keeps the canvas as it is.
    if (cx == 0 || cy == 0)
        return;
    CKVRVariantChart::OnSize(type, cx, cy);
}

void CKVRChart6ElementsChina::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (m_data != 0) {
        drawPanel(g, plot);
    } else {
        // Pixel units make the plot rectangle, which is in pixels, map one to one.
        g->SetPageUnit(UnitPixel);
        g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        const float s = static_cast<float>(GetUIScale());
        const RectF area(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top),
                         static_cast<REAL>(plot.Width()), static_cast<REAL>(plot.Height()));
        DrawSixElementsDiagram(g, area, m_values, WindowLook(s), WindowHexagram(s), SixElementsSheet::Window);
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

// Pictures stand in a left column and the text fills the rest. For a plot of 820 by 440 each
// picture gets 200 by 200, at 20 and 220 from the top, and the text starts at 220 from the left,
// 590 wide, leaving 10 at the right edge.
void CKVRChart6ElementsChina::drawPanel(Graphics* g, const CRect& plot) {
    DrawElementInfoPanel(g, plot);
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const float left = static_cast<float>(plot.left);
    const float top = static_cast<float>(plot.top);
    const std::unique_ptr<Bitmap> elements(LoadPngResource(kElementsPictureId));
    const std::unique_ptr<Bitmap> doshas(LoadPngResource(kDoshasPictureId));
    // Either both pictures or neither.
    if (elements && doshas) {
        const float pw = (w - 20.0f) / 4.0f;
        const float ph = (h - 40.0f) / 2.0f;
        DrawImageFitted(g, elements.get(), left + 20.0f, top + 20.0f, pw, ph, FALSE, FALSE, FALSE);
        DrawImageFitted(g, doshas.get(), left + 20.0f, top + 20.0f + ph, pw, ph, FALSE, FALSE, FALSE);
    }
    // Same width as pw above, computed again because the text is drawn even when the pictures
    // failed to load, and then keeps its column.
    const float quarter = (w - 20.0f) / 4.0f;
    const Font font(FontFamily::GenericSansSerif(), 9.0f * static_cast<float>(GetUIScale()), FontStyleRegular,
                    UnitPoint);
    DrawAlignedText(
        g, g_languageTable.GetString(IDS_INFO_DOSHAS), font,
        RectF(left + 10.0f + quarter + 10.0f, top + 20.0f, (w - 20.0f) - quarter - 10.0f, h - 40.0f),
        StringAlignmentNear, StringAlignmentNear, m_colour);
}

// The order matters: the band powers fill values first, the second call supplies the total, and
// the weighting then works in place on both. The array bands is filled only because the call wants
// it; just total is read.
SixElementValues CKVRChart6ElementsChina::ValuesOfIntervals(const std::vector<int>& rr, float minuteOfDay) {
    SixElementValues values{};
    const int n = static_cast<int>(rr.size());
    ComputeTwelveBandPowers(rr.data(), n, values.data());
    KVR_BODY_BAND bands[kBodyBands];
    double total = 0.0;
    ComputeBodyFrequencyBands(rr.data(), n, bands, &total);
    WeightBodyFrequencyBands(values.data(), total, minuteOfDay);
    return values;
}

void CKVRChart6ElementsChina::DrawReport(Graphics* g, RectF rect, const std::vector<int>& rr,
                                         float minuteOfDay) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    DrawSixElementsDiagram(g, rect, ValuesOfIntervals(rr, minuteOfDay),
                           ReportLook(CKVRChart5ElementsChina::ReportScale(rect)), ReportHexagram(),
                           SixElementsSheet::Report);
}
