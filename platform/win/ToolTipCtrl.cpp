/*
 * Shows tooltips for two kinds of tools. A whole-window tool hands its text to Qt as the widget's
 * own tooltip, so each change of text or active state is pushed to the widget. A rectangle tool is
 * only recorded, and an event filter on its window looks up text and rectangle when Qt asks for a
 * tip. Create() has to come before AddTool(), and DestroyWindow() takes back both the widget tips
 * and the filter.
 */
#include "platform/win/ToolTipCtrl.h"

#include "platform/win/Wnd.h"

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

// Answers the toolkit's tooltip requests for windows with rectangle tools.
class CToolTipCtrl::RectTipFilter : public QObject {
public:
    explicit RectTipFilter(const CToolTipCtrl& owner) : m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* window = dynamic_cast<CWnd*>(watched);
        // True consumes the request; false lets the window handle it and show its own tip.
        return window && m_owner.showRectTip(window, static_cast<QHelpEvent*>(event)->globalPos());
    }

private:
    // The control owns the filter, so this reference holds for as long as the filter lives.
    const CToolTipCtrl& m_owner;
};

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
    // The windows may outlive the control, so their tips are cleared here. A window that is
    // already gone has left a null QPointer and is skipped.
    for (const Tool& tool : m_tools)
        if (tool.window)
            tool.window->setToolTip(QString());
    m_tools.clear();
    m_rectTools.clear();
    // Destroying the filter also makes Qt drop it from every window it was installed on.
    m_rectTipFilter.reset();
    m_created = false;
    return TRUE;
}

HWND CToolTipCtrl::GetSafeHwnd() const {
    // The tips belong to the parent window; the control has no window of its own.
    auto* parent = dynamic_cast<CWnd*>(m_parent.data());
    return m_created && parent ? parent->GetSafeHwnd() : nullptr;
}

// The pointer leads into the vector and holds only until a tool is added or removed.
CToolTipCtrl::Tool* CToolTipCtrl::find(CWnd* tool) {
    auto it =
        std::find_if(m_tools.begin(), m_tools.end(), [tool](const Tool& t) { return t.window == tool; });
    return it == m_tools.end() ? nullptr : &*it;
}

// An inactive control blanks the widget's tip but keeps the stored text, from which Activate(TRUE)
// restores it.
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

CToolTipCtrl::RectTool* CToolTipCtrl::find(CWnd* window, UINT_PTR id) {
    auto it = std::find_if(m_rectTools.begin(), m_rectTools.end(),
                           [window, id](const RectTool& t) { return t.window == window && t.id == id; });
    return it == m_rectTools.end() ? nullptr : &*it;
}

const CToolTipCtrl::RectTool* CToolTipCtrl::find(CWnd* window, UINT_PTR id) const {
    return const_cast<CToolTipCtrl*>(this)->find(window, id);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, const QString& text, const RECT* rect, UINT_PTR id) {
    if (!rect || id == 0)
        return AddTool(window, text);
    if (!m_created || !window)
        return FALSE;
    // A known tool needs only new data, since its window already has the filter.
    if (RectTool* existing = find(window, id)) {
        existing->text = text;
        existing->rect = CRect(*rect);
        return TRUE;
    }
    if (!m_rectTipFilter)
        m_rectTipFilter = std::make_unique<RectTipFilter>(*this);
    // For a second rectangle in the same window Qt moves the installed filter to the front rather
    // than calling it twice.
    window->installEventFilter(m_rectTipFilter.get());
    m_rectTools.push_back({window, id, text, CRect(*rect)});
    return TRUE;
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, const RECT* rect) {
    if (RectTool* existing = find(window, id); existing && rect)
        existing->rect = CRect(*rect);
}

BOOL CToolTipCtrl::GetToolRect(CWnd* window, UINT_PTR id, RECT* rect) const {
    const RectTool* existing = find(window, id);
    if (!existing || !rect)
        return FALSE;
    *rect = existing->rect;
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const QString& text, CWnd* window, UINT_PTR id) {
    if (id == 0)
        UpdateTipText(text, window);
    else if (RectTool* existing = find(window, id))
        existing->text = text;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
    if (id == 0) {
        DelTool(window);
        return;
    }
    // The filter stays on the window; once its last rectangle is gone, showRectTip() returns false
    // and requests pass through.
    if (RectTool* existing = find(window, id))
        m_rectTools.erase(m_rectTools.begin() + (existing - m_rectTools.data()));
}

QString CToolTipCtrl::GetText(CWnd* window, UINT_PTR id) const {
    if (id == 0)
        return GetText(window);
    const RectTool* existing = const_cast<CToolTipCtrl*>(this)->find(window, id);
    return existing ? existing->text : QString();
}

bool CToolTipCtrl::showRectTip(CWnd* window, QPoint globalPos) const {
    const bool hasRectTools = std::any_of(m_rectTools.begin(), m_rectTools.end(),
                                          [window](const RectTool& t) { return t.window == window; });
    // Windows with only a whole-window tool are left to Qt.
    if (!hasRectTools)
        return false;
    CPoint client(globalPos);
    window->ScreenToClient(&client);
    // Where rectangles overlap, the one added first wins. If it has no text or the control is
    // inactive, the search stops there and a later rectangle is not tried.
    for (const RectTool& tool : m_rectTools) {
        if (tool.window != window || !tool.rect.PtInRect(client))
            continue;
        if (!m_active || tool.text.isEmpty())
            break;
        CRect area = tool.rect;
        // The rectangle goes through screen coordinates because showText() wants it relative to
        // the widget, whose origin may differ from that of the client area.
        window->ClientToScreen(&area);
        // The tip goes away when the mouse leaves the rectangle.
        const QRect inWidget(window->mapFromGlobal(QPoint(area.left, area.top)), area.toQRect().size());
        QToolTip::showText(globalPos, tool.text, window, inWidget);
        return true;
    }
    // Outside its rectangles the window's own tip, if it has one, shows.
    const bool wholeWindowTool =
        std::any_of(m_tools.begin(), m_tools.end(), [window](const Tool& t) { return t.window == window; });
    if (wholeWindowTool && m_active)
        return false;
    // Consuming the request after hiding keeps Qt from looking further for a tip to show here.
    QToolTip::hideText();
    return true;
}

QString CToolTipCtrl::GetText(CWnd* tool) const {
    auto* self = const_cast<CToolTipCtrl*>(this);
    const Tool* existing = self->find(tool);
    return existing ? existing->text : QString();
}

void CToolTipCtrl::Activate(BOOL activate) {
    m_active = activate != FALSE;
    // Rectangle tools need no update, as showRectTip() reads m_active on each request.
    for (const Tool& tool : m_tools)
        apply(tool);
}

void CToolTipCtrl::RelayEvent(MSG* /*msg*/) {}
