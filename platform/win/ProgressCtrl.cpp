/*
 * Keeps range and position in the control itself and copies them to the QProgressBar on every
 * change. Values set before the window exists are therefore kept and appear when OnCreate makes
 * the bar.
 */
#include "platform/win/ProgressCtrl.h"

#include <algorithm>

CProgressCtrl::CProgressCtrl() = default;

CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(QString(), QString(), style, rect, parent, id);
}

int CProgressCtrl::OnCreate(LPCREATESTRUCT createStruct) {
    m_bar = new QProgressBar; // a window created again gets a new bar
    m_bar->setTextVisible(false);
    SetHostedWidget(m_bar);
    showPosition();
    return CWnd::OnCreate(createStruct);
}

void CProgressCtrl::SetRange(WORD lower, WORD upper) {
    m_lower = lower;
    m_upper = upper;
    // The position follows a shrinking range: 80 becomes 50 under 0..50. The min and max allow a
    // reversed range, because std::clamp needs ordered bounds.
    m_position = std::clamp(m_position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    showPosition();
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    lower = m_lower;
    upper = m_upper;
}

int CProgressCtrl::SetPos(int position) {
    const int previous = m_position;
    m_position = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    showPosition();
    return previous;
}

void CProgressCtrl::showPosition() {
    if (!m_bar)
        return;
    // Qt shows a busy indicator for an empty range; Windows an empty bar.
    if (m_lower == m_upper) {
        // Value 0 of 0..1 draws empty, while m_position keeps the clamped value, such as 5 for the
        // range 5..5.
        m_bar->setRange(0, 1);
        m_bar->setValue(0);
        return;
    }
    m_bar->setRange(std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    m_bar->setValue(m_position);
}
