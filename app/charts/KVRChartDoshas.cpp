// The dosha chart window: values, animation, toggle and painting.
#include "app/charts/KVRChartDoshas.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"
#include "platform/win/TimerService.h"

#include <mutex>

using namespace Gdiplus;

namespace {

constexpr float kPanelMargin = 10.0f;
const Color kPanelOutline(200, 200, 255, 255);
const Color kPanelFill(200, 0, 112, 166);
// More opaque than the information panel's fill (alpha 220 against 200), as the advice text lies
// over the drawn diagram, which shines through only faintly.
const Color kAdviceFill(220, 0, 112, 166);
constexpr UINT kInfoTopPicture = 662;
constexpr UINT kInfoBottomPicture = 661;

// The views don't own the bitmaps, so they may be used only while the array keeps them. A slot
// without a picture becomes a null view.
DoshaPictures viewsOf(const std::array<std::unique_ptr<Bitmap>, kDoshaMemberCount>& pictures) {
    DoshaPictures views{};
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i] = pictures[i].get();
    return views;
}

// The rounded panel 10 px inside the plot.
RectF panelOf(const CRect& plot) {
    // A plot of 400 × 300 at (0, 0) gives a panel at (10, 10) of 380 × 280: the margin comes off
    // both sides.
    return RectF(plot.left + kPanelMargin, plot.top + kPanelMargin, plot.Width() - 2 * kPanelMargin,
                 plot.Height() - 2 * kPanelMargin);
}

void drawPanel(Graphics* g, const RectF& panel, const Color& fill) {
    Pen pen(kPanelOutline, 2.0f);
    SolidBrush brush(fill);
    DrawRoundRect(g, panel.X, panel.Y, panel.Width, panel.Height, TRUE, TRUE, TRUE, TRUE, 10.0f, &pen,
                  &brush);
}

} // namespace

// An info picture of 0 makes DrawContent choose drawInformationPanel with its two pictures instead
// of drawVariantPanel.
CKVRChartDoshas::CKVRChartDoshas() : CKVRChartDoshas(Look{{}, Look::Lines::TriangleAndCircle, 0, 0, true}) {}

CKVRChartDoshas::CKVRChartDoshas(const Look& look)
    : CKVRVariantChart(
          {RenderVariant::LockedPlotDirty, FrameVariant::BluePlot, TimerVariant::Own, DataSwitch::Animated}),
      m_look(look), m_adviceToggle(std::make_unique<CKVRToggle>()) {}

// The window has to go here, while the toggle and the pictures still exist and the virtual
// OnDestroy still reaches this class; a base destructor could no longer call it.
CKVRChartDoshas::~CKVRChartDoshas() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKVRChartDoshas::SetDoshaValues(const int sums[3], const float levels[kLevelIndexCount]) {
    // The mutex must be recursive, since ShowShares takes it again on the same thread.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    KillTimer(kFrameTimer);
    m_lastFrame = GetTickCount();
    const std::optional<DoshaDerivation> derived = DeriveDoshaValues(sums, levels);
    // Zero shares make showsDiagram false, so the information panel appears. The frame timer stays
    // stopped, as there is nothing to turn.
    if (!derived) {
        m_shares.fill(0.0f);
        Render();
        return;
    }
    // Stored before ShowShares, which hides the overlay; the text is painted once the user presses
    // the advice toggle.
    m_adviceText = g_languageTable.GetString(derived->adviceTextId);
    ShowShares(derived->shares);
}

void CKVRChartDoshas::ShowShares(const DoshaShares& shares) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    KillTimer(kFrameTimer);
    m_lastFrame = GetTickCount();
    // Mode 0 is one of the two conditions of showsDiagram; without it new values would stay hidden
    // behind the information panel.
    m_data = 0;
    m_adviceShown = false;
    m_shares = shares;
    // The first picture comes at once, and the timer then drives the later ones. The glow angles
    // are kept, so new values don't make the glows jump back.
    Render();
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

// --- window ---

int CKVRChartDoshas::OnCreate(LPCREATESTRUCT createStruct) {
    // The base goes first because the advice toggle needs this window as its parent; -1 passes the
    // failure on, before any picture is loaded.
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    m_angles.fill(0.0f);
    m_lastFrame = GetTickCount();
    // Until values arrive, zero shares keep the chart on the information panel.
    m_shares.fill(0.0f);
    m_adviceShown = false;
    loadPictures();
    m_names = LoadDoshaNames();
    createAdviceToggle();
    return 0;
}

void CKVRChartDoshas::loadPictures() {
    // Orbs and glows have the same length and share the index, so slot i of both belongs to the
    // same member. reset takes ownership of the loaded bitmap and frees an earlier one.
    for (std::size_t i = 0; i < m_orbs.size(); ++i) {
        m_orbs[i].reset(LoadPngResource(kDoshaOrbPictureIds[i]));
        m_glows[i].reset(LoadPngResource(kDoshaGlowPictureIds[i]));
    }
}

void CKVRChartDoshas::releasePictures() {
    for (std::size_t i = 0; i < m_orbs.size(); ++i) {
        m_orbs[i].reset();
        m_glows[i].reset();
    }
}

void CKVRChartDoshas::createAdviceToggle() {
    // Created with an empty rectangle; OnSize gives it its place. If creation fails, the object
    // remains without a window, which is why OnSize and OnDestroy test its handle before using it.
    if (!m_adviceToggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                CRect(), this, kAdviceToggleId))
        return;
    m_adviceToggle->SetFontSize(12.0f, FontStyleRegular);
    m_adviceToggle->SetText(g_languageTable.GetString(IDS_BTN_DIET), FALSE);
    m_adviceToggle->SetColor(Color(255, 255, 253, 240), FALSE);
    m_tooltip.AddTool(m_adviceToggle.get(), g_languageTable.GetString(IDS_TT_BTN_DIET));
}

void CKVRChartDoshas::OnDestroy() {
    CKVRVariantChart::OnDestroy();
    // The timer stops before the pictures are released, so no later frame is started for a chart
    // that has lost them.
    KillTimer(kFrameTimer);
    if (m_adviceToggle->GetSafeHwnd())
        m_adviceToggle->DestroyWindow();
    releasePictures();
}

void CKVRChartDoshas::OnSize(UINT type, int cx, int cy) {
    // A minimised window reports size 0; leaving early keeps the last layout and lets a running
    // animation go on.
    if (cx == 0 || cy == 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Stopped while the base lays out the new size, then started below only in mode 0, where the
    // diagram can show.
    KillTimer(kFrameTimer);
    CKVRVariantChart::OnSize(type, cx, cy);
    if (m_look.movesAdviceToggle && m_adviceToggle->GetSafeHwnd()) {
        // The toggle is 50 px wide and sits in the top margin: with cx = 800 and a top margin of
        // 40 it spans x 700 to 750 and y 4 to 36.
        m_adviceToggle->MoveWindow(CRect(cx - 100, 4, cx - 50, m_marginTop - 4));
        m_adviceToggle->Invalidate();
    }
    if (m_data == 0) {
        m_lastFrame = GetTickCount();
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    }
}

BOOL CKVRChartDoshas::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only a click of the advice toggle is consumed, with result 0 and TRUE; other notifications,
    // and a null header, go to the base.
    if (header && header->code == NM_CLICK && header->idFrom == kAdviceToggleId) {
        OnDietToggle();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRVariantChart::OnNotify(wParam, lParam, result);
}

void CKVRChartDoshas::OnDietToggle() {
    // The overlay is painted inside drawDiagram only, so while the information panel shows, the
    // flag changes without a visible effect.
    m_adviceShown = !m_adviceShown;
    Render();
}

// --- animation ---

void CKVRChartDoshas::OnTimer(UINT_PTR id) {
    // The start timer fires once and hands over to the frame timer.
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    } else if (id == kFrameTimer) {
        // Stopped during the frame and set again after it, so the interval counts from the end of
        // the painting and a slow frame doesn't bring the next one closer.
        KillTimer(kFrameTimer);
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        animationFrame();
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    }
    // The base gets every id, including the two handled above.
    CKVRVariantChart::OnTimer(id);
}

// At most one frame per 40 ms, on the wrapping tick counter; a hidden chart
// paints nothing and keeps polling.
void CKVRChartDoshas::animationFrame() {
    const DWORD now = GetTickCount();
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x20 the difference is 48, above
    // the gap of 40, so the frame is due.
    if (!IsWindowVisible() || now - m_lastFrame <= kFrameGapMs)
        return;
    m_lastFrame = now;
    Render();
    // Advanced after the render, so a frame shows the angles left by the one before and the first
    // one shows 0 degrees.
    advanceGlows();
}

// Elements turn clockwise by 0.5 to 0.9 degrees a frame, doshas
// counter-clockwise by 1.0 to 1.2.
void CKVRChartDoshas::advanceGlows() {
    for (int i = 0; i < kDoshaMemberCount; ++i) {
        float& angle = m_angles[static_cast<std::size_t>(i)];
        // Each member has its own step, so the glows drift apart instead of turning in unison.
        // Elements stay from 0 up to but not including 360 (359.8 + 0.5 wraps to 0.3); doshas stay
        // above 0 and up to 360 (0.5 - 1.0 wraps to 359.5).
        const float step = 0.5f + 0.1f * static_cast<float>(i);
        if (i < kElementCount) {
            angle += step;
            if (angle >= 360.0f)
                angle -= 360.0f;
        } else {
            angle -= step;
            if (angle <= 0.0f)
                angle += 360.0f;
        }
    }
}

// --- painting ---

void CKVRChartDoshas::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!g)
        return;
    // Glows and wide lines may reach past the plot; the clip keeps them off the frame around it.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    const float s = static_cast<float>(GetUIScale());
    if (showsDiagram())
        drawDiagram(g, plot, s);
    else if (m_look.infoPicture != 0)
        drawVariantPanel(g, plot, s);
    else
        drawInformationPanel(g, plot, s);
    // The whole plot counts as changed, whichever view was painted. Without graphics the method
    // has already returned and the rectangle stays as it was.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartDoshas::drawInformationPanel(Graphics* g, const CRect& plot, float s) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const RectF panel = panelOf(plot);
    drawPanel(g, panel, kPanelFill);
    const float m = kPanelMargin;
    // The two pictures are stacked and share the inner height: a panel 280 high leaves 130 for
    // each.
    const float pictureHeight = (panel.Height - 2 * m) / 2;
    std::unique_ptr<Bitmap> top(LoadPngResource(kInfoTopPicture));
    std::unique_ptr<Bitmap> bottom(LoadPngResource(kInfoBottomPicture));
    // Both pictures or neither; if one fails to load, the text still keeps its place on the right.
    if (top && bottom) {
        DrawImageFitted(g, top.get(), panel.X + m, panel.Y + m, panel.Width / 4, pictureHeight, FALSE, FALSE,
                        FALSE);
        DrawImageFitted(g, bottom.get(), panel.X + m, panel.Y + m + pictureHeight, panel.Width / 4,
                        pictureHeight, FALSE, FALSE, FALSE);
    }
    // With a panel 380 wide the pictures take 95, and the text runs from 105 to the panel's right
    // edge.
    const RectF textBox(panel.X + panel.Width / 4 + m, panel.Y + m, panel.Width - panel.Width / 4 - m,
                        panel.Height - 2 * m);
    // The table text is passed as an argument, not as the format, so a percent sign in it is
    // printed as it stands.
    const QString text =
        platform::format::Sprintf(QStringLiteral("%s"), g_languageTable.GetString(IDS_INFO_DOSHAS));
    Font font(FontFamily::GenericSansSerif(), 9.0f * s, FontStyleRegular, UnitPoint);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentNear);
    SolidBrush brush(m_textColour);
    g->DrawString(text, -1, &font, textBox, &format, &brush);
}

void CKVRChartDoshas::drawDiagram(Graphics* g, const CRect& plot, float s) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const RectF box(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top),
                    static_cast<REAL>(plot.Width()), static_cast<REAL>(plot.Height()));
    // Painted from back to front: lines, glows, orbs, labels, and the advice last. Changing the
    // order would let the lines cross the orbs or the glows cover them.
    drawLines(g, box);
    DrawDoshaGlows(g, box, m_shares, viewsOf(m_glows), m_angles, m_look.members);
    DrawDoshaOrbs(g, box, m_shares, viewsOf(m_orbs), m_look.members);
    DrawDoshaLabels(g, box, m_shares, m_names, m_textColour, s, m_look.members);
    if (m_adviceShown)
        drawAdviceOverlay(g, plot, s);
}

void CKVRChartDoshas::drawLines(Graphics* g, const RectF& box) {
    constexpr float kPenWidth = 15.0f;
    switch (m_look.lines) {
    case Look::Lines::TriangleAndCircle:
        DrawDoshaLines(g, box, kPenWidth);
        return;
    case Look::Lines::Triangle:
        DrawDoshaTriangle(g, box, kPenWidth);
        return;
    case Look::Lines::CentredCircle: {
        // Sized in diagram units so that it scales with the box: a unit of 100 gives a circle of
        // 420, starting 290 from the left of a box 1000 wide.
        const float diameter = 4.2f * DoshaDiagramUnit(box);
        Pen pen(DoshaLineColour(), kPenWidth);
        g->DrawEllipse(&pen, RectF(box.X + (box.Width - diameter) / 2, box.Y + (box.Height - diameter) / 2,
                                   diameter, diameter));
        return;
    }
    }
}

// The variants' panel: one picture on the left, the text beside it.
void CKVRChartDoshas::drawVariantPanel(Graphics* g, const CRect& plot, float s) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    drawPanel(g, panelOf(plot), kPanelFill);
    const float m = kPanelMargin;
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    // The picture's square is half the plot's height: a plot 300 high gives 150 × 150, starting 85
    // below the plot's top.
    DrawImageFitted(g, LoadPngResource(m_look.infoPicture), plot.left + 2 * m, plot.top + m + 0.25f * h,
                    0.5f * h, 0.5f * h, FALSE, FALSE, TRUE);
    // On a plot 1000 wide the text spans x 410 to 960, inside the panel's right edge at 990.
    const RectF textBox(plot.left + m + 0.4f * w, plot.top + 2 * m, 0.55f * w, h - 4 * m);
    const QString text =
        platform::format::Sprintf(QStringLiteral("%s"), g_languageTable.GetString(m_look.infoText));
    Font font(FontFamily::GenericSansSerif(), 9.0f * s, FontStyleRegular, UnitPoint);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    SolidBrush brush(m_textColour);
    g->DrawString(text, -1, &font, textBox, &format, &brush);
}

void CKVRChartDoshas::drawAdviceOverlay(Graphics* g, const CRect& plot, float s) {
    const RectF panel = panelOf(plot);
    // Painted anew with each diagram frame, so the glows keep turning faintly behind the text.
    drawPanel(g, panel, kAdviceFill);
    const float m = kPanelMargin;
    const RectF textBox(panel.X + m, panel.Y + m, panel.Width - 2 * m, panel.Height - 2 * m);
    Font font(FontFamily::GenericSansSerif(), 11.0f * s, FontStyleRegular, UnitPoint);
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentNear);
    SolidBrush brush(m_textColour);
    g->DrawString(m_adviceText, -1, &font, textBox, &format, &brush);
}
