/*
 * Shows named items as drawn text beside real edit controls, and passes clicks on its two buttons
 * to the parent. AddItem stores the name, creates the edits as children of the chart, so the
 * chart's window must exist first, and then sends itself WM_SIZE. OnSize answers by computing the
 * name rectangles and moving the edits and buttons. DrawContent draws the names in those stored
 * rectangles, but takes each edit's frame from where its window really is. Item changes, layout
 * and painting hold m_lock.
 */
#include "app/charts/KVRChartCeltrix.h"

#include "app/charts/TopMarginButtons.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/KVREdit.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/DebugTrace.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

#include <mutex>

using namespace Gdiplus;

namespace {

// The line unit of the list: an item is three of them high.
constexpr float kUnit = 14.0f;
// The space between the margins and the list.
constexpr float kInset = 10.0f;
// OnCommand accepts edit ids up to here; the highest id AddItem gives out is 9230 + 29 = 9259.
constexpr UINT kLastEditId = 9300;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_CENTER | ES_AUTOHSCROLL;

// A wrapper can be there without a window, after a failed Create or once the window is destroyed,
// so both are tested before window calls.
bool exists(const CWnd* window) {
    return window && window->GetSafeHwnd();
}

// Each window is destroyed while its wrapper is still alive; clearing the list then frees the
// wrappers.
void destroyAll(std::vector<std::unique_ptr<CKVREdit>>& edits) {
    for (auto& edit : edits)
        if (exists(edit.get()))
            edit->DestroyWindow();
    edits.clear();
}

CKVREdit* editAt(const std::vector<std::unique_ptr<CKVREdit>>& edits, int index) {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= edits.size())
        return nullptr;
    return edits[static_cast<std::size_t>(index)].get();
}

} // namespace

CKVRChartCeltrix::CKVRChartCeltrix()
    : CKVRVariantChart(
          {RenderVariant::PlotDirty, FrameVariant::CreamPlot, TimerVariant::Own, DataSwitch::Base}) {}

// DestroyWindow has to run in this body: once it ends, the members go and virtual calls reach only
// the base class.
CKVRChartCeltrix::~CKVRChartCeltrix() {
    // The children go while this class's destroy handler still runs.
    if (GetSafeHwnd())
        DestroyWindow();
}

// --- items ---

void CKVRChartCeltrix::ClearItems() {
    {
        // Names and rectangles go under one hold of the lock, since DrawContent indexes the
        // rectangles by name. The block ends before Render, so this hold is released by then.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_names.clear();
        m_nameRects.clear();
        destroyAll(m_codeEdits);
        destroyAll(m_countEdits);
    }
    Render();
}

// The edit starts with an empty rectangle and gets its place from layoutItems. On failure the
// wrapper is freed and null returned.
std::unique_ptr<CKVREdit> CKVRChartCeltrix::createEdit(UINT id, const QString& text) {
    auto edit = std::make_unique<CKVREdit>();
    if (!edit->Create(kEditStyle, CRect(), this, id))
        return nullptr;
    edit->SetWindowText(text);
    return edit;
}

BOOL CKVRChartCeltrix::AddItem(const QString& name, const QString& codeText, const QString& countText) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const int n = static_cast<int>(m_names.size());
        // The position is also the id offset. Item 29 gets ids 9229 and 9259; an item 30 would get
        // code id 9230, which is already the first count edit's.
        if (n >= kMaxItems)
            return FALSE;
        m_names.append(name);
        // This placeholder keeps the rectangles as many as the names; the layout below fills it
        // in.
        m_nameRects.emplace_back();
        if (auto code = createEdit(kCodeEditBase + static_cast<UINT>(n), codeText))
            m_codeEdits.push_back(std::move(code));
        if (auto count = createEdit(kCountEditBase + static_cast<UINT>(n), countText))
            m_countEdits.push_back(std::move(count));
    }
    CRect client;
    GetClientRect(&client);
    // SendMessage returns only after OnSize has run, so the new item is laid out before AddItem
    // returns, though the size itself has not changed.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

int CKVRChartCeltrix::GetItemCount() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return static_cast<int>(m_names.size());
}

RectF CKVRChartCeltrix::GetNameRect(int index) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_nameRects.size())
        return RectF();
    return m_nameRects[static_cast<std::size_t>(index)];
}

// The chart keeps ownership; the pointer is good only until ClearItems or the chart's end. A bad
// index gives null.
CKVREdit* CKVRChartCeltrix::GetCodeEdit(int index) const {
    return editAt(m_codeEdits, index);
}

CKVREdit* CKVRChartCeltrix::GetCountEdit(int index) const {
    return editAt(m_countEdits, index);
}

// Null for any other id, and for both buttons before OnCreate has made them.
CKVRToggle* CKVRChartCeltrix::GetButton(UINT id) const {
    if (id == kSaveButtonId)
        return m_saveButton.get();
    if (id == kPrintButtonId)
        return m_printButton.get();
    return nullptr;
}

// --- window ---

int CKVRChartCeltrix::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    // The shades are taken from the accent colour as it stands when the window is created.
    const Color top = DarkenColor(33, LightenColor(225, m_accentColor));
    const Color rest = DarkenColor(8, LightenColor(245, m_accentColor));
    const struct {
        std::unique_ptr<CKVRToggle>* button;
        UINT id;
        UINT picture;
    } buttons[] = {{&m_printButton, kPrintButtonId, kPrintPicture},
                   {&m_saveButton, kSaveButtonId, kSavePicture}};
    for (const auto& b : buttons) {
        *b.button = std::make_unique<CKVRToggle>();
        CKVRToggle& toggle = **b.button;
        // A button that cannot be created keeps its wrapper without a window and does not fail the
        // chart; later code tests with exists.
        if (!toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE, CRect(), this,
                           b.id))
            continue;
        toggle.SetGradient(top, rest, rest, FALSE);
        toggle.SetImages(b.picture, b.picture, FALSE);
    }
    return 0;
}

// Only the button windows are destroyed here; their wrappers stay until the chart object goes. The
// edits are child windows, so Windows destroys them along with the chart.
void CKVRChartCeltrix::OnDestroy() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (CKVRToggle* button : {m_saveButton.get(), m_printButton.get()})
            if (exists(button))
                button->DestroyWindow();
    }
    CKVRVariantChart::OnDestroy();
}

CKVRChartCeltrix::ListBox CKVRChartCeltrix::listBox(const CRect& client) const {
    // The inset counts twice at the left and top but once at the right. A client 400 wide with
    // side margins of 20 gives x0 = 10 + 20 + 10 = 40, x1 = 400 - 10 - 20 = 370 and a width of
    // 330.
    const float x0 = static_cast<float>(client.left) + kInset + static_cast<float>(m_marginLeft) + kInset;
    const float y0 = static_cast<float>(client.top) + kInset + static_cast<float>(m_marginTop) + kInset;
    const float x1 = static_cast<float>(client.right) - kInset - static_cast<float>(m_marginRight);
    return {x0, y0, x1, x1 - x0};
}

void CKVRChartCeltrix::layoutItems(const CRect& client) {
    const ListBox box = listBox(client);
    for (std::size_t i = 0; i < m_nameRects.size(); ++i) {
        // Items are 42 pixels apart: with y0 = 60, item 2 has its top at 144. Its name box starts
        // 4.2 above that and is 35 high, while the edits are 14 high.
        const float top = box.y0 + 3.0f * kUnit * static_cast<float>(i);
        m_nameRects[i] = RectF(box.x0, top - 0.3f * kUnit, 0.5f * box.width, 2.5f * kUnit);
        // The right edges count from the client's left edge, not from x0.
        const auto place = [&](CKVREdit* edit, float left, float right) {
            if (!exists(edit))
                return;
            edit->MoveWindow(CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                                   static_cast<int>(top + kUnit)),
                             TRUE);
        };
        // With x0 = 40 and width 330 the code edit runs from 221 to 244 and the count edit from
        // 287 to 313.
        place(editAt(m_codeEdits, static_cast<int>(i)), box.x0 + 0.55f * box.width, 0.74f * box.width);
        place(editAt(m_countEdits, static_cast<int>(i)), box.x0 + 0.75f * box.width, 0.95f * box.width);
    }
}

void CKVRChartCeltrix::OnSize(UINT type, int cx, int cy) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The children are placed before the base class handles the size, so any drawing it starts
    // already finds the new positions.
    layoutItems(CRect(0, 0, cx, cy));
    LayoutTopMarginButtons(cx, m_marginTop, m_marginRight, exists(m_modeToggle.get()),
                           {{m_saveButton.get(), true}, {m_printButton.get(), true}});
    CKVRVariantChart::OnSize(type, cx, cy);
}

BOOL CKVRChartCeltrix::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Text changes in the edits are traced and end here; the base class does not see them and the
    // parent is not told.
    if (HIWORD(wParam) == EN_CHANGE && id >= kCodeEditBase && id <= kLastEditId) {
        DebugTraceRaw(__FILE__, __LINE__, platform::format::Sprintf(QStringLiteral("\t%d\r\n"), id));
        return TRUE;
    }
    return CKVRVariantChart::OnCommand(wParam, lParam);
}

BOOL CKVRChartCeltrix::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK &&
        (header->idFrom == kSaveButtonId || header->idFrom == kPrintButtonId)) {
        // The parent gets the chart's control id in wParam, so it can tell several charts apart.
        // Its answer becomes the notification's result, or 0 when there is no parent.
        const UINT message = header->idFrom == kSaveButtonId ? kSaveMessage : kPrintMessage;
        CWnd* parent = GetParent();
        const LRESULT answer =
            parent ? parent->SendMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), 0) : 0;
        if (result)
            *result = answer;
        return TRUE;
    }
    return CKVRVariantChart::OnNotify(wParam, lParam, result);
}

// --- drawing ---

void CKVRChartCeltrix::drawEditFrame(Graphics* g, const CKVREdit& edit) const {
    CRect e;
    edit.GetWindowRect(&e);
    // The window rectangle comes in screen coordinates, while the frame is drawn in the chart's
    // own.
    ScreenToClient(&e);
    // The frame lies two pixels outside the edit on each side. An edit at 100 that is 24 wide has
    // its last pixel at 123, and the frame runs from 98 to 125.
    const RectF f(static_cast<float>(e.left - 2), static_cast<float>(e.top - 2),
                  static_cast<float>(e.Width() + 3), static_cast<float>(e.Height() + 3));
    SolidBrush white(Color(255, 255, 255));
    // The order matters, as later strokes cover earlier ones: white base, light line one pixel
    // lower, outline, then a darker top and a lighter bottom edge for a sunken look.
    DrawRoundRect(g, f.X, f.Y, f.Width, f.Height, TRUE, TRUE, TRUE, TRUE, 2.0f, nullptr, &white);
    Pen light(Color(207, 207, 207), 1.0f);
    DrawRoundRect(g, f.X, f.Y + 1.0f, f.Width, f.Height - 1.0f, TRUE, TRUE, TRUE, TRUE, 2.0f, &light,
                  nullptr);
    Pen outline(Color(168, 168, 168), 1.0f);
    DrawRoundRect(g, f.X, f.Y, f.Width, f.Height, TRUE, TRUE, TRUE, TRUE, 2.0f, &outline, nullptr);
    Pen shade(Color(128, 128, 128), 1.0f);
    // Both edge lines stop 2 short of the ends, which leaves the corners of radius 2 alone.
    g->DrawLine(&shade, f.X + 2.0f, f.Y, f.X + f.Width - 2.0f, f.Y);
    Pen lit(Color(208, 208, 208), 1.0f);
    g->DrawLine(&lit, f.X + 2.0f, f.Y + f.Height, f.X + f.Width - 2.0f, f.Y + f.Height);
}

void CKVRChartCeltrix::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    Font font(QStringLiteral("Arial"), 14.0f, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(255, 0, 0, 0));
    CRect canvas;
    GetCanvasRect(&canvas);
    const ListBox box = listBox(canvas);
    if (m_names.isEmpty()) {
        // The hint is centred between the list's top and the bottom margin.
        const float y1 = static_cast<float>(canvas.bottom) - kInset - static_cast<float>(m_marginBottom);
        StringFormat centred;
        centred.SetAlignment(StringAlignmentCenter);
        centred.SetLineAlignment(StringAlignmentCenter);
        g->DrawString(g_languageTable.GetString(IDS_TEXT_RECOMEND_0), -1, &font,
                      RectF(box.x0, box.y0, box.width, y1 - box.y0), &centred, &black);
    } else {
        StringFormat leftTop;
        for (qsizetype i = 0; i < m_names.size(); ++i) {
            // This is a copy, so the shift by one pixel does not add up over repaints.
            RectF name = m_nameRects[static_cast<std::size_t>(i)];
            name.Y += 1.0f;
            g->DrawString(m_names[i], -1, &font, name, &leftTop, &black);
            for (const CKVREdit* edit : {GetCodeEdit(static_cast<int>(i)), GetCountEdit(static_cast<int>(i))})
                if (exists(edit))
                    drawEditFrame(g, *edit);
        }
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}
