/*
 * Shows one question with a row of answer circles and two arrows, and turns mouse events into
 * answers or steps. drawQuestion sets each circle's place on every drawing and the mouse handlers
 * test points against those places, so hits follow the last question view drawn. Releasing the
 * button moves m_current through answer() or an arrow, then marks the stored answer of the
 * question arrived at. The pressed flags serve both the mouse and that mark, so they are cleared
 * before it is set.
 */
#include "app/charts/KVRChartQuest2019.h"

#include "app/charts/ChartText.h"
#include "app/charts/KVRPatientProfileSource.h"
#include "app/charts/QuestInfoView.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

#include <mutex>

using namespace Gdiplus;

namespace {

constexpr float kAnswerDiameter = 60.0f;
constexpr float kNavigationDiameter = 48.0f;
// Hovered and pressed circles are drawn this much larger on every side.
constexpr float kHighlightGrowth = 3.0f;
constexpr float kOutlineWidth = 5.0f;
const Color kOutline(200, 200, 255, 255);
const Color kWhite(255, 255, 255, 255);
const Color kBlack(255, 0, 0, 0);
// Circles are painted from the middle of the row outwards and the arrows last, so where two
// overlap the outer one lies on top.
constexpr int kDrawingOrder[] = {3, 4, 2, 5, 1, 6, 0, 7};

// The brush reaches a pixel past the box on both ends: a gradient brush
// tiles, and its first row would otherwise take the far end's colour.
void fillVertical(Graphics* g, const RectF& box, const Color& top, const Color& bottom) {
    const RectF span(box.X, box.Y - 1, box.Width, box.Height + 2);
    LinearGradientBrush brush(span, top, bottom, LinearGradientModeVertical);
    g->FillRectangle(&brush, box);
}

} // namespace

CKVRChartQuest2019::CKVRChartQuest2019()
    : CKVRVariantChart({RenderVariant::LockedPlotDirty, FrameVariant::FlatBluePlot,
                        TimerVariant::Questionnaire, DataSwitch::Questionnaire}) {
    m_labels[kPreviousCircle] = QStringLiteral("<<");
    m_labels[kNextCircle] = QStringLiteral(">>");
    // Labels run one below the circle index: circle 4 shows 3.
    for (int c = 1; c <= 6; ++c)
        m_labels[static_cast<size_t>(c)] = platform::format::Sprintf(QStringLiteral("%d"), c - 1);
}

// Reaches the information view only; the question texts are white and the circle labels black.
void CKVRChartQuest2019::SetColor(ARGB colour) {
    m_textColour = Color(colour);
}

void CKVRChartQuest2019::SetTexts(const QString& text1, const QString& text2) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_text1 = text1;
    m_text2 = text2;
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

void CKVRChartQuest2019::OnSize(UINT type, int cx, int cy) {
    if (cx == 0 || cy == 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CKVRVariantChart::OnSize(type, cx, cy);
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

// --- drawing ---

void CKVRChartQuest2019::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto left = static_cast<float>(plot.left);
    const auto top = static_cast<float>(plot.top);
    const auto w = static_cast<float>(plot.Width());
    const auto h = static_cast<float>(plot.Height());
    drawBackground(g, left, top, w, h);
    g->SetClip(RectF(left, top, w, h));
    if (m_data != 0)
        DrawQuestInfoView(g, left, top, w, h, m_textColour, GetUIScale());
    else
        drawQuestion(g, plot);
    g->ResetClip();
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartQuest2019::drawBackground(Graphics* g, float left, float top, float w, float h) {
    fillVertical(g, RectF(left, top, w, h / 2), Color(255, 0, 65, 97), Color(255, 0, 125, 188));
    fillVertical(g, RectF(left, top + h / 2, w, h / 2), Color(255, 0, 128, 188), Color(255, 0, 65, 97));
}

// The texts' rectangles keep their right and bottom edges as the widths
// and heights they were always drawn with.
void CKVRChartQuest2019::drawQuestion(Graphics* g, const CRect& plot) {
    const auto left = static_cast<float>(plot.left);
    const auto top = static_cast<float>(plot.top);
    const auto right = static_cast<float>(plot.right);
    const auto bottom = static_cast<float>(plot.bottom);
    const float w = right - left;
    const float h = bottom - top;
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    g->SetSmoothingMode(SmoothingModeHighQuality);

    const Font helpFont(FontFamily::GenericSansSerif(), 10.0f, FontStyleRegular, UnitPoint);
    DrawAlignedText(g, g_languageTable.GetString(IDS_DOSHAS_HELP), helpFont,
                    RectF(left + 0.1f * w, top + 0.05f * h, right - 0.2f * w, bottom - 0.9f * h),
                    StringAlignmentCenter, StringAlignmentCenter, kWhite);

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const Font questionFont(QStringLiteral("Arial"), 18.0f, FontStyleBold, UnitPoint);
    // The string ids of the 60 questions have to be consecutive, in question order, for this sum
    // to find them.
    DrawAlignedText(g, g_languageTable.GetString(IDS_DOSHAS_QUESTION + static_cast<UINT>(m_current)),
                    questionFont, RectF(left + 0.2f * w, top + 0.3f * h, right - 0.4f * w, bottom - 0.7f * h),
                    StringAlignmentCenter, StringAlignmentCenter, kWhite);

    g->SetSmoothingMode(SmoothingModeHighQuality);
    // The answer row and the navigation buttons stand at absolute heights,
    // not offset by the plot's top.
    m_centreX = w / 2.0;
    m_centreY = h / 1.5;
    // The centres lie 75 apart, symmetric about m_centreX: the offset 75c - 262.5 runs from -187.5
    // to 187.5. With a plot 800 wide they go from 212.5 to 587.5; the last term turns a centre
    // into the left edge of the circle's box.
    for (int c = 1; c <= 6; ++c)
        placeCircle(c, static_cast<float>(m_centreX + 75.0 * c - 262.5 - kAnswerDiameter / 2),
                    static_cast<float>(m_centreY + 50.0), kAnswerDiameter);
    const float navigationTop = h / 2 - 12;
    placeCircle(kPreviousCircle, left + 0.1f * w, navigationTop, kNavigationDiameter);
    placeCircle(kNextCircle, right - 0.1f * w - kNavigationDiameter, navigationTop, kNavigationDiameter);
    drawCircles(g);
}

void CKVRChartQuest2019::placeCircle(int index, float x, float y, float side) {
    // x and y are the top left corner of the circle's box. Hover and pressed are left alone, so a
    // redraw does not lose them.
    CKVRAnswerCircle& circle = m_circles[static_cast<size_t>(index)];
    circle.centreX = x + side / 2.0;
    circle.centreY = y + side / 2.0;
    circle.radius = side / 2.0;
}

void CKVRChartQuest2019::drawCircles(Graphics* g) {
    Pen outline(kOutline, kOutlineWidth);
    const Font labelFont(FontFamily::GenericSansSerif(), 16.0f, FontStyleRegular, UnitPoint);
    for (int index : kDrawingOrder) {
        const CKVRAnswerCircle& circle = m_circles[static_cast<size_t>(index)];
        // Only the drawn radius grows, from 30 to 33 for an answer; the stored radius stays as
        // placeCircle set it.
        const double radius = circle.radius + (circle.pressed || circle.hover ? kHighlightGrowth : 0.0f);
        const RectF square(static_cast<REAL>(circle.centreX - radius),
                           static_cast<REAL>(circle.centreY - radius), static_cast<REAL>(2 * radius),
                           static_cast<REAL>(2 * radius));
        SolidBrush fill(circle.Fill());
        g->FillEllipse(&fill, square.X, square.Y, square.Width, square.Height);
        g->DrawEllipse(&outline, square);
        DrawAlignedText(g, m_labels[static_cast<size_t>(index)], labelFont, square, StringAlignmentCenter,
                        StringAlignmentCenter, kBlack);
    }
}

// --- pointer ---

void CKVRChartQuest2019::notifyMouse() {
    if (CWnd* parent = GetParent())
        parent->SendMessage(KVR_MSG_QUEST_MOUSE, 0, 0);
}

void CKVRChartQuest2019::OnMouseMove(UINT /*flags*/, CPoint point) {
    for (CKVRAnswerCircle& circle : m_circles)
        circle.hover = circle.Contains(point.x, point.y);
    notifyMouse();
    Render();
}

void CKVRChartQuest2019::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // The arrows get no pressed state; they act on release alone.
    for (int c = 1; c <= 6; ++c) {
        CKVRAnswerCircle& circle = m_circles[static_cast<size_t>(c)];
        if (circle.Contains(point.x, point.y))
            circle.pressed = true;
    }
    notifyMouse();
    Render();
}

void CKVRChartQuest2019::OnLButtonUp(UINT /*flags*/, CPoint point) {
    // The order matters: old marks go first, then an answer or arrow moves m_current, and only
    // then is the mark set for the question now shown. A release outside every circle also passes
    // through here and sets the mark of an answered question again.
    for (CKVRAnswerCircle& circle : m_circles)
        circle.pressed = false;
    for (int c = 1; c <= 6; ++c) {
        if (m_circles[static_cast<size_t>(c)].Contains(point.x, point.y))
            answer(c - 1);
    }
    // The arrows wrap round: back from question 0 goes to 59, and on from 59 goes to 0.
    if (m_circles[kPreviousCircle].Contains(point.x, point.y))
        m_current = m_current == 0 ? kQuestionCount - 1 : m_current - 1;
    if (m_circles[kNextCircle].Contains(point.x, point.y))
        m_current = m_current == kQuestionCount - 1 ? 0 : m_current + 1;
    if (IsAnswered(m_current))
        markStoredAnswer();
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    Render();
}

// The answer goes to the parent at once; then the lowest unanswered
// question is shown, or the next one when all are answered.
void CKVRChartQuest2019::answer(int value) {
    m_answered.set(static_cast<size_t>(m_current));
    // m_current has to stay put until the parent has been told, as it is the question number sent.
    if (CWnd* parent = GetParent())
        parent->SendMessage(KVR_MSG_QUEST_ANSWER, static_cast<WPARAM>(m_current), value);
    // This step stands only if the loop finds nothing: with question 3 still open, answering 12
    // leads to 3; with all answered, 12 leads to 13 and 59 to 0.
    m_current = (m_current + 1) % kQuestionCount;
    for (int q = 0; q < kQuestionCount; ++q) {
        if (!IsAnswered(q)) {
            m_current = q;
            break;
        }
    }
}

// Only a decimal integer 0..5 in the profile highlights an answer.
void CKVRChartQuest2019::markStoredAnswer() {
    // A parent without the interface, or no parent, gives null and the question simply shows no
    // mark; so do a failed load and a missing key.
    const auto* source = dynamic_cast<const KVRPatientProfileSource*>(GetParent());
    if (!source)
        return;
    CKVRKeyFile profile;
    // Loaded afresh for each mark, so an answer the parent has just written can be found.
    if (!profile.Load(source->PatientProfilePath(), 1, 0))
        return;
    QString stored;
    // The key counts from zero, like m_current: the first question is DoshasAnswer0.
    if (!profile.Get(platform::format::Sprintf(QStringLiteral("DoshasAnswer%d"), m_current), stored))
        return;
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok, 10);
    // Circle 0 is an arrow, hence the + 1: a stored 3, even with spaces around it, marks circle 4,
    // while 6 or 3.0 marks none.
    if (ok && value >= 0 && value <= 5)
        m_circles[static_cast<size_t>(value + 1)].pressed = true;
}
