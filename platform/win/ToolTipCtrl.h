// Tooltips: a tooltip control that attaches texts to tool windows, or to
// rectangles of a window known by (window, id), shown when the mouse rests
// on them.
#pragma once

#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class CWnd;

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

class CToolTipCtrl {
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl();
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL DestroyWindow();
    BOOL IsCreated() const { return m_created; }
    HWND GetSafeHwnd() const;

    // A tool for the whole window.
    BOOL AddTool(CWnd* tool, const QString& text);
    // A tool for a rectangle of the window (client coordinates), known by
    // the window and a non-zero id; adding the same (window, id) again
    // replaces its text and rectangle. Without a rectangle or id it is a
    // tool for the whole window, as Windows has it.
    BOOL AddTool(CWnd* window, const QString& text, const RECT* rect, UINT_PTR id);
    void UpdateTipText(const QString& text, CWnd* tool);
    void UpdateTipText(const QString& text, CWnd* window, UINT_PTR id);
    // Moves the rectangle of the tool (window, id); an unknown tool stays
    // unknown.
    void SetToolRect(CWnd* window, UINT_PTR id, const RECT* rect);
    // The rectangle of the tool (window, id); FALSE for an unknown tool.
    BOOL GetToolRect(CWnd* window, UINT_PTR id, RECT* rect) const;
    void DelTool(CWnd* tool);
    void DelTool(CWnd* window, UINT_PTR id);
    QString GetText(CWnd* tool) const;
    QString GetText(CWnd* window, UINT_PTR id) const;
    void Activate(BOOL activate);
    // The message loop hands input messages over; the toolkit shows the
    // tips itself, so nothing needs to be done with them.
    void RelayEvent(MSG* msg);

private:
    struct Tool {
        QPointer<QWidget> window;
        QString text;
    };
    struct RectTool {
        QPointer<QWidget> window;
        UINT_PTR id;
        QString text;
        CRect rect;
    };
    class RectTipFilter;
    Tool* find(CWnd* tool);
    RectTool* find(CWnd* window, UINT_PTR id);
    const RectTool* find(CWnd* window, UINT_PTR id) const;
    void apply(const Tool& tool) const;
    // Shows the tip of the rectangle tool under the point of a tooltip
    // request for `window`; false when the request is not one of them.
    bool showRectTip(CWnd* window, QPoint globalPos) const;

    bool m_created = false;
    bool m_active = true;
    QPointer<QWidget> m_parent;
    std::vector<Tool> m_tools;
    std::vector<RectTool> m_rectTools;
    std::unique_ptr<QObject> m_rectTipFilter;
};
