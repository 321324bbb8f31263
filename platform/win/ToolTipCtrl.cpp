#include "platform/win/ToolTipCtrl.h"

#include "platform/win/Wnd.h"

#include <algorithm>

CToolTipCtrl::~CToolTipCtrl() {
    DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD /*style*/) {
    if (m_created)
        return FALSE;
    m_parent = parent;
    m_created = true;
    m_active = true;
    return TRUE;
}

BOOL CToolTipCtrl::DestroyWindow() {
    if (!m_created)
        return FALSE;
    for (const Tool& tool : m_tools)
        if (tool.window)
            tool.window->setToolTip(QString());
    m_tools.clear();
    m_created = false;
    return TRUE;
}

HWND CToolTipCtrl::GetSafeHwnd() const {
    // The tips belong to the parent window; the control has no window of its own.
    auto* parent = dynamic_cast<CWnd*>(m_parent.data());
    return m_created && parent ? parent->GetSafeHwnd() : nullptr;
}

CToolTipCtrl::Tool* CToolTipCtrl::find(CWnd* tool) {
    auto it =
        std::find_if(m_tools.begin(), m_tools.end(), [tool](const Tool& t) { return t.window == tool; });
    return it == m_tools.end() ? nullptr : &*it;
}

void CToolTipCtrl::apply(const Tool& tool) const {
    if (tool.window)
        tool.window->setToolTip(m_active ? tool.text : QString());
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const QString& text) {
    if (!m_created || !tool)
        return FALSE;
    Tool* existing = find(tool);
    if (!existing) {
        m_tools.push_back({tool, text});
        existing = &m_tools.back();
    }
    existing->text = text;
    apply(*existing);
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const QString& text, CWnd* tool) {
    if (Tool* existing = find(tool)) {
        existing->text = text;
        apply(*existing);
    }
}

void CToolTipCtrl::DelTool(CWnd* tool) {
    if (Tool* existing = find(tool)) {
        if (existing->window)
            existing->window->setToolTip(QString());
        m_tools.erase(m_tools.begin() + (existing - m_tools.data()));
    }
}

QString CToolTipCtrl::GetText(CWnd* tool) const {
    auto* self = const_cast<CToolTipCtrl*>(this);
    const Tool* existing = self->find(tool);
    return existing ? existing->text : QString();
}

void CToolTipCtrl::Activate(BOOL activate) {
    m_active = activate != FALSE;
    for (const Tool& tool : m_tools)
        apply(tool);
}

void CToolTipCtrl::RelayEvent(MSG* /*msg*/) {}
