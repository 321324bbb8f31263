// The chart's mode and aux toggles: creation, looks, placement, clicks, and
// the parts of construction and teardown that own them.
#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/Charts/ToggleGradient.h"
#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "platform/win/TimerService.h"

using namespace Gdiplus;

namespace {

// Creates the chart's two toggle child windows, gives them their looks, keeps them at the right of
// the top margin and turns their clicks into a data switch or a message to the parent. Both create
// functions take the chart's recursive lock and return at once if the window already exists.
// placeToggles skips a toggle without a window, so it may run before either is created.
// releaseWindowResources destroys the windows but keeps the toggle objects, which a later create
// call uses again.
const Color kCream(255, 253, 240);

// The object alone is not enough: after a failed Create or a DestroyWindow it is still there with
// a null handle.
bool exists(const std::unique_ptr<CKVRToggle>& toggle) {
    return toggle && toggle->GetSafeHwnd();
}

} // namespace

void ApplyToggleGradient(CKVRToggle& toggle, const Color& base) {
    // Both shades are lightened first and darkened second. The second one fills two of the three
    // gradient arguments.
    const Color top = DarkenColor(33, LightenColor(225, base));
    const Color rest = DarkenColor(8, LightenColor(245, base));
    toggle.SetGradient(top, rest, rest, FALSE);
}

CKVRChart::CKVRChart() {
    m_fpsTick = GetTickCount();
}

CKVRChart::~CKVRChart() {
    // The window must go while this class's handlers still run.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKVRChart::CreateModeToggle(int kind, UINT imageId, UINT checkedImageId, UINT extraImageId) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (exists(m_modeToggle))
        return;
    CRect client;
    GetClientRect(&client);
    const float side = static_cast<float>(m_marginTop) - 6.0f;
    // A square in the top right corner, 3 pixels from the edges. With a client width of 400 and a
    // top margin of 30, side is 24 and the square runs from 373 to 397 across and from 3 to 27
    // down.
    const CRect place(static_cast<int>(client.Width() - 3 - side), 3, client.Width() - 3,
                      static_cast<int>(3 + side));
    if (!m_modeToggle)
        m_modeToggle = std::make_unique<CKVRToggle>();
    // If this fails, the object stays without a window, so the next call gets past the check above
    // and tries again.
    if (!m_modeToggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              place, this, ID_KVRCHART_MODE_TOGGLE))
        return;
    // Without a checked image the normal one serves both states.
    m_modeToggle->SetImages(imageId, checkedImageId != 0 ? checkedImageId : imageId, FALSE);
    if (extraImageId != 0)
        m_modeToggle->SetExtraImage(extraImageId, FALSE);
    switch (kind) {
    case 3:
        m_modeToggle->SetColor(kCream, FALSE);
        break;
    case 4:
        m_modeToggle->SetColor(m_accentColor, FALSE);
        m_modeToggle->SetStyle(3, FALSE);
        break;
    case 5:
        m_modeToggle->SetColor(m_accentColor, FALSE);
        m_modeToggle->SetStyle(4, FALSE);
        break;
    default:
        ApplyToggleGradient(*m_modeToggle, m_accentColor);
        break;
    }
}

void CKVRChart::CreateAuxToggle(UINT imageId, const QString& tooltip) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (exists(m_auxToggle))
        return;
    if (!m_auxToggle)
        m_auxToggle = std::make_unique<CKVRToggle>();
    // The place is provisional; placeToggles moves the window to the right edge.
    if (!m_auxToggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 24, 24), this, ID_KVRCHART_AUX_TOGGLE))
        return;
    // The look comes from m_frameStyle, not from an argument as for the mode toggle, so the frame
    // style must be set before this call.
    switch (m_frameStyle) {
    case 3:
        m_auxToggle->SetColor(kCream, FALSE);
        break;
    case 4:
        m_auxToggle->SetColor(Color(240, 240, 240), FALSE);
        m_auxToggle->SetStyle(3, FALSE);
        break;
    case 5: {
        m_auxToggle->SetColor(Color(216, 232, 255), FALSE);
        const Color hover(51, 181, 162);
        m_auxToggle->SetColorOverride(&hover);
        m_auxToggle->SetStyle(3, FALSE);
        break;
    }
    default:
        ApplyToggleGradient(*m_auxToggle, Color(96, 192, 0));
        break;
    }
    m_auxToggle->SetImages(imageId, imageId, FALSE);
    if (!tooltip.isEmpty())
        m_tooltip.AddTool(m_auxToggle.get(), tooltip);
}

void CKVRChart::placeToggles(int cx) {
    if (exists(m_modeToggle)) {
        const int side = m_marginTop - 6;
        const int shift = m_frameStyle == 5 ? 0 : 3;
        // With cx 400, a right margin of 10 and a top margin of 30, side is 24 and left is 369, or
        // 366 for frame style 5.
        const int left = cx - m_marginRight - side + shift;
        m_modeToggle->MoveWindow(left, 3, side, side, FALSE);
    }
    if (exists(m_auxToggle))
        m_auxToggle->MoveWindow(cx - m_marginRight - 24, 3, 24, 24, FALSE);
}

BOOL CKVRChart::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->code != NM_CLICK)
        return CWnd::OnNotify(wParam, lParam, result);
    if (header->idFrom == ID_KVRCHART_MODE_TOGGLE) {
        // Any value other than 0 goes back to 0, so the click switches between 0 and 1.
        SetData(m_data == 0 ? 1 : 0);
        if (result)
            *result = 0;
        return TRUE;
    }
    if (header->idFrom == ID_KVRCHART_AUX_TOGGLE) {
        // The parent gets the toggle's own header. SendMessage returns only after the parent has
        // handled it, so the pointer stays valid meanwhile.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_NOTIFY, ID_KVRCHART_AUX_TOGGLE, lParam);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CKVRChart::releaseWindowResources() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_canvas.reset();
        if (exists(m_auxToggle))
            m_auxToggle->DestroyWindow();
    }
    if (exists(m_modeToggle))
        m_modeToggle->DestroyWindow();
    m_tooltip.DestroyWindow();
    m_barFont.reset();
    m_titleColorOverride.reset();
    m_footerColorOverride.reset();
}
