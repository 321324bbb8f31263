// The five-element chart window: values, modes, toggles and the window look.
#include "app/charts/KVRChart5ElementsChina.h"

#include "app/charts/DiagramPlotFills.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/EventLog.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// The toggle objects live from the constructor on, but their windows exist only between creation
// and destruction, so both are tested before a window call.
bool exists(const std::unique_ptr<CKVRToggle>& toggle) {
    return toggle && toggle->GetSafeHwnd();
}

RectF areaOf(const CRect& plot) {
    return RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top), static_cast<REAL>(plot.Width()),
                 static_cast<REAL>(plot.Height()));
}

} // namespace

CKVRChart5ElementsChina::CKVRChart5ElementsChina()
    : CKVRVariantChart({RenderVariant::PlotDirty, FrameVariant::UnlockedBluePlot, TimerVariant::SingleFrame,
                        DataSwitch::Immediate}),
      m_pictureToggle(std::make_unique<CKVRToggle>()), m_documentToggle(std::make_unique<CKVRToggle>()) {}

// The window is destroyed while this class is still whole, so its OnDestroy can run and the
// toggles are still there. In a base destructor, virtual calls no longer reach this class.
CKVRChart5ElementsChina::~CKVRChart5ElementsChina() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// Only stores the colour; nothing is redrawn here.
void CKVRChart5ElementsChina::SetColor(Color colour) {
    m_colour = colour;
}

// Reads exactly 12 doubles, so the array must hold that many. Setting m_data to 0 brings back the
// diagram if the picture was showing, and the render comes last so that it sees both changes.
void CKVRChart5ElementsChina::SetValues(const double values[12]) {
    std::copy(values, values + 12, m_values.begin());
    m_data = 0;
    Render();
}

// The arrow and marker sizes and the font grow with the UI scale s, while the outline and ring
// widths are fixed. At 1.5 the font is 18 pixels and the ring outline still 8.
ElementDiagramLook CKVRChart5ElementsChina::WindowLook(float s) {
    const Color white(255, 255, 255);
    const Color black(0, 0, 0);
    ElementDiagramLook look{};
    look.outline = white;
    look.outlineWidth = 2.0f;
    look.ringInterior = {kDiagramBlueEdge, kDiagramBlue, kDiagramBlueEdge};
    look.ringOutline = white;
    look.ringOutlineWidth = 8.0f;
    look.ringLineWidth = 1.0f;
    look.generating = {black, 1.0f * s, 7.0f * s, 6.0f * s, 2.0f * s};
    look.marker = {white, 2.0f * s, 10.0f * s, 9.0f * s, 0.0f};
    look.markerEndsAtBottom = false;
    look.gradientShrunk = true;
    look.bandTop = 0.9f;
    look.sideLabelTop = -0.3f;
    look.halfLabelShadow = false;
    look.uniformElementFormat = false;
    look.fontSize = 12.0f * s;
    look.fontUnit = UnitPixel;
    look.halfLabelText = black;
    look.darkHalfLabelText = white;
    look.elementText = white;
    return look;
}

ArrowPenLook CKVRChart5ElementsChina::WindowPentagram(float s) {
    return {Color(255, 255, 255), 2.0f * s, 6.0f * s, 4.0f * s, 1.0f * s};
}

int CKVRChart5ElementsChina::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    // Values are cleared on creation, so SetValues has to be called after the window exists for
    // its numbers to be shown.
    m_values.fill(0.0);
    createToggles();
    return 0;
}

void CKVRChart5ElementsChina::createToggles() {
    // The shades are worked out from the accent colour as it is at creation and handed to the
    // toggles, so m_accentColor has to be set by then to show in them.
    const Color top = DarkenColor(33, LightenColor(225, m_accentColor));
    const Color rest = DarkenColor(8, LightenColor(245, m_accentColor));
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The rectangle is empty because OnSize places the toggles later. A toggle that cannot be
    // created does not fail the chart; placement and destruction skip it through exists().
    if (m_pictureToggle->Create(QString(), QStringLiteral("KVRToggle"), style, CRect(), this,
                                kPictureToggleId)) {
        m_pictureToggle->SetGradient(top, rest, rest, FALSE);
        m_pictureToggle->SetImages(kInfoSignId, kInfoSignId, FALSE);
    }
    if (m_documentToggle->Create(QString(), QStringLiteral("KVRToggle"), style, CRect(), this,
                                 kDocumentToggleId)) {
        m_documentToggle->SetGradient(top, rest, rest, FALSE);
        m_documentToggle->SetFontSize(12.0f, FontStyleRegular);
        m_documentToggle->SetText(g_languageTable.GetString(IDS_BTN_5ELEMENTS_INFO), FALSE);
    }
}

void CKVRChart5ElementsChina::OnDestroy() {
    // Only the child windows go here; the toggle objects stay until the chart itself is destroyed.
    if (exists(m_pictureToggle))
        m_pictureToggle->DestroyWindow();
    if (exists(m_documentToggle))
        m_documentToggle->DestroyWindow();
    CKVRVariantChart::OnDestroy();
    KillTimer(kFrameTimer);
}

void CKVRChart5ElementsChina::OnSize(UINT type, int cx, int cy) {
    // A zero size keeps the canvas as it is.
    if (cx == 0 || cy == 0)
        return;
    CKVRVariantChart::OnSize(type, cx, cy);
    placeToggles(cx);
}

void CKVRChart5ElementsChina::placeToggles(int cx) {
    // The toggles sit in the top margin and g is their height. With margins of 30 above and 10 at
    // the right and a width of 500, g is 24 and x is 454. The picture toggle then spans 454 to 490
    // and the document toggle 406 to 442, both from 3 down to 27, which leaves 12 pixels between
    // them.
    const float g = static_cast<float>(m_marginTop) - 6.0f;
    const float x = static_cast<float>(cx - m_marginRight) - 1.5f * g;
    const auto place = [](CKVRToggle& toggle, float left, float right, float bottom) {
        toggle.MoveWindow(
            CRect(static_cast<int>(left), 3, static_cast<int>(right), static_cast<int>(bottom)));
    };
    if (exists(m_pictureToggle))
        place(*m_pictureToggle, x, x + 1.5f * g, 3.0f + g);
    if (exists(m_documentToggle))
        place(*m_documentToggle, x - 2.0f * g, x - 0.5f * g, 3.0f + g);
}

BOOL CKVRChart5ElementsChina::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only clicks from the two toggles are handled here; other notifications go to the base class,
    // and a null header does too.
    if (header && header->code == NM_CLICK &&
        (header->idFrom == kPictureToggleId || header->idFrom == kDocumentToggleId)) {
        // The picture toggle switches between the diagram, mode 0, and the picture, with any other
        // mode going back to 0. The document toggle leaves the mode alone.
        if (header->idFrom == kPictureToggleId)
            SetData(m_data == 0 ? 1 : 0);
        else
            openDocument();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRVariantChart::OnNotify(wParam, lParam, result);
}

void CKVRChart5ElementsChina::openDocument() {
    const QString link = g_languageTable.GetString(IDS_HELP_QV5ELEM2);
    // The link comes from the language table, so it is passed with the program folder for
    // checking. Only a refusal is logged; other outcomes leave no entry here.
    if (OpenHelpLink(link, g_programFolder, m_helpLauncher) == HelpAction::Refused)
        KVR_LOG_EVENT(
            QStringLiteral("The five-element help document %s lies outside the program folder; not opened"),
            link);
}

void CKVRChart5ElementsChina::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    // The clip keeps both the diagram and the picture inside the plot.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (m_data != 0) {
        drawPicture(g, plot);
    } else {
        // The look gives its font size in pixels, so the page unit is set to match.
        g->SetPageUnit(UnitPixel);
        g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        // The scale is read at every drawing, so a changed UI scale takes effect with the next
        // one.
        const float s = static_cast<float>(GetUIScale());
        DrawFiveElementsDiagram(g, areaOf(plot), m_values, WindowLook(s), WindowPentagram(s));
    }
    // Either mode may touch the whole plot, so all of it is added to what the caller has already
    // marked; a null pointer means the caller does not track this.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChart5ElementsChina::drawPicture(Graphics* g, const CRect& plot) {
    // The panel is painted first and its returned rectangle bounds the picture, which therefore
    // lies on top of it.
    const RectF panel = DrawElementInfoPanel(g, plot);
    DrawImageFitted(g, LoadPngResource(kPictureId), panel.X, panel.Y, panel.Width, panel.Height, FALSE, FALSE,
                    TRUE);
}
