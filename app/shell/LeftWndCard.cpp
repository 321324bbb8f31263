// The left pane's card movement, hover, mouse and keys.
#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/win/Cursors.h"
#include "platform/win/TimerService.h"

namespace {
constexpr float kCardRate = 0.7f;
constexpr UINT kFastTimerMs = 1;

int Trunc(float v) {
    return static_cast<int>(v);
}
} // namespace

void CLeftWnd::ToggleCard() {
    std::lock_guard lock(m_lock);
    // Read before the target changes, because afterwards current and target differ in any case.
    const bool idle = m_cardHeight.GetCurrent() == m_cardHeight.GetTarget();
    // When the card may fill the pane, its open height follows the present client height, so it is
    // refreshed before the new target is chosen.
    if (HideUserList()) {
        CRect client;
        GetClientRect(&client);
        g_fCardHeightExpanded = static_cast<float>(client.Height());
    }
    if (!m_bPatientMode)
        SwitchView(TRUE);
    // The target decides, not the current height: a card halfway open still has the expanded
    // height as its target and so turns back to closed.
    m_cardHeight.SetTarget(m_cardHeight.GetTarget() == g_fCardHeightClosed ? g_fCardHeightExpanded
                                                                           : g_fCardHeightClosed);
    // A card already moving has its timer and its last step time; setting them anew would drop the
    // time passed since that step.
    if (idle) {
        m_dwLastStep = GetTickCount();
        SetTimer(kAnimationTimer, kFastTimerMs);
    }
}

void CLeftWnd::ExpandCard() {
    // Between the two ends m_bCardOpen still tells where the card last stood, because
    // StepAnimation changes it only on arrival.
    const float current = m_cardHeight.GetCurrent();
    if (current == g_fCardHeightClosed)
        ToggleCard();
    else if (current > g_fCardHeightClosed && current < g_fCardHeightExpanded && m_bCardOpen)
        ToggleCard();
}

void CLeftWnd::CollapseCard() {
    const float current = m_cardHeight.GetCurrent();
    if (current == g_fCardHeightExpanded)
        ToggleCard();
    else if (current > g_fCardHeightClosed && current < g_fCardHeightExpanded && !m_bCardOpen)
        ToggleCard();
}

void CLeftWnd::OnTimer(UINT_PTR id) {
    {
        std::lock_guard lock(m_lock);
        if (id == kAnimationTimer)
            StepAnimation();
        else if (id == kHoverTimer)
            EndHover();
    }
    CWnd::OnTimer(id);
}

void CLeftWnd::StepAnimation() {
    // The timer serves for one step at a time: it is stopped here and set again at the end only if
    // the target is not yet reached.
    KillTimer(kAnimationTimer);
    const DWORD now = GetTickCount();
    // The step follows the real time passed, so 16 ms counts as 0.016 s however late the timer
    // fires. The unsigned subtraction stays right when the tick count wraps around.
    m_cardHeight.Step(static_cast<float>(now - m_dwLastStep) / 1000.0f, kCardRate);
    m_dwLastStep = now;
    const float current = m_cardHeight.GetCurrent();
    // With a target of 300, an opening card at 299.2 truncates to 299, and 299 + 1 is 300, so it
    // jumps to the end. With a target of 100, a closing card at 100.7 truncates to 100 and does
    // the same. The exact comparisons below depend on this.
    const float target = m_cardHeight.GetTarget();
    // Ends the movement on the exact target instead of creeping towards it.
    if ((target > current && Trunc(current) + 1 == Trunc(target)) ||
        (target < current && Trunc(current) == Trunc(target)))
        m_cardHeight.SetCurrent(target);
    g_cardHeight = m_cardHeight.GetCurrent();
    if (g_cardHeight == g_fCardHeightClosed) {
        m_bCardOpen = FALSE;
        m_list.SetFocus();
    } else if (g_cardHeight == g_fCardHeightExpanded) {
        m_bCardOpen = TRUE;
        if (m_list.GetSelectionMark() >= 0)
            m_list.EnsureVisible(m_list.GetSelectionMark(), FALSE);
        // Equal start and end select nothing and put the caret behind the last character.
        const int end = m_editName.GetWindowTextLength();
        m_editName.SetSel(end, end);
        m_editName.SetFocus();
    }
    InvalidateRect(nullptr, FALSE);
    LayoutControls();
    RedrawListNow();
    if (m_cardHeight.GetCurrent() == m_cardHeight.GetTarget()) {
        for (CWnd* field : std::initializer_list<CWnd*>{&m_editName, &m_editMail, &m_btnGender, &m_date})
            if (field->GetSafeHwnd())
                field->Invalidate(TRUE);
    } else {
        SetTimer(kAnimationTimer, kFastTimerMs);
    }
}

void CLeftWnd::RedrawListNow() {
    if (!m_list.GetSafeHwnd())
        return;
    m_list.Invalidate(FALSE);
    m_list.UpdateWindow();
}

// --- hover ---

CPoint CLeftWnd::CursorInClient() const {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    return point;
}

int CLeftWnd::ZoneAt(CPoint point) const {
    // The first hit wins, so where rectangles overlap the photo's buttons come before the photo,
    // and the photo before the card.
    const std::pair<const CRect*, int> zones[] = {
        {&m_rcPhotoRemove, kZoneRemove}, {&m_rcPhotoCamera, kZoneCamera}, {&m_rcPhotoOpen, kZoneOpen},
        {&m_rcPhoto, kZonePhoto},        {&m_rcCard, kZoneCard},          {&m_rcListArea, kZoneList}};
    for (const auto& [rect, zone] : zones)
        if (rect->PtInRect(point))
            return zone;
    return kZoneNone;
}

void CLeftWnd::OnMouseMove(UINT flags, CPoint point) {
    if (IsWindowEnabled()) {
        std::lock_guard lock(m_lock);
        const int zone = ZoneAt(CursorInClient());
        // Leaving all zones is not handled here, since no mouse moves arrive once the pointer is
        // outside the window; EndHover finds that out by polling.
        if (zone != kZoneNone && zone != m_nHoverZone) {
            if (m_nHoverZone == kZoneNone)
                SetTimer(kHoverTimer, kFastTimerMs);
            m_nHoverZone = zone;
            InvalidateRect(nullptr, FALSE);
        }
    }
    CWnd::OnMouseMove(flags, point);
}

void CLeftWnd::EndHover() {
    KillTimer(kHoverTimer);
    const CPoint point = CursorInClient();
    if (m_rcPhotoOpen.PtInRect(point) || m_rcPhoto.PtInRect(point) || m_rcCard.PtInRect(point) ||
        m_rcListArea.PtInRect(point)) {
        SetTimer(kHoverTimer, kFastTimerMs);
        return;
    }
    m_nHoverZone = kZoneNone;
    InvalidateRect(nullptr, FALSE);
}

BOOL CLeftWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_rcPhoto.PtInRect(CursorInClient())) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

// --- mouse and keys ---

void CLeftWnd::OnLButtonDown(UINT flags, CPoint point) {
    // The order matters as in ZoneAt: a click on the photo or its buttons must not also toggle the
    // card.
    const CPoint at = CursorInClient();
    if (m_rcPhotoRemove.PtInRect(at))
        OnPhotoRemove();
    else if (m_rcPhotoCamera.PtInRect(at))
        OnPhotoCamera();
    else if (m_rcPhotoOpen.PtInRect(at))
        OnPhotoFromFile();
    else if (m_rcPhoto.PtInRect(at))
        OnPhotoClick();
    else if (m_rcCard.PtInRect(at))
        ToggleCard();
    else if (m_rcPatientsTab.PtInRect(at) && !m_bPatientMode && !IsRecording())
        SwitchView(TRUE);
    else if (m_rcHistoryTab.PtInRect(at) && m_bPatientMode && !IsRecording())
        SwitchView(FALSE);
    CWnd::OnLButtonDown(flags, point);
}

void CLeftWnd::SwitchView(BOOL patientMode) {
    m_bPatientMode = patientMode;
    CRect tabs;
    tabs.UnionRect(m_rcPatientsTab, m_rcHistoryTab);
    InvalidateRect(&tabs, FALSE);
    if (patientMode)
        ReloadList();
    else
        ShowHistoryList();
}

void CLeftWnd::OnEditKeyDown(UINT id, UINT key) {
    // Tab leads from the name to the birth date, from there to the mail edit by way of
    // PreTranslateMessage, and then closes the card and returns to the list. Enter closes it from
    // either edit.
    if (key == VK_RETURN || (key == VK_TAB && id == kMailId)) {
        CollapseCard();
        m_list.SetFocus();
    } else if (key == VK_TAB && id == kNameId) {
        m_date.SetFocus();
    }
}

void CLeftWnd::OnSearchKeyDown(UINT key) {
    if (key != VK_TAB && key != VK_RETURN)
        return;
    // Clearing the text raises EN_CHANGE, so OnSearchChange also forgets the last accepted search.
    m_editSearch.SetWindowText(QString());
    m_list.SetFocus();
}

BOOL CLeftWnd::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && m_date.GetSafeHwnd() &&
        CWnd::FromHandle(msg->hwnd) == &m_date)
        m_editMail.SetFocus();
    if (m_tooltip.IsCreated())
        m_tooltip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}
