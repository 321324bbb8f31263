// Tooltips: a tooltip control that attaches texts to tool windows, shown by
// the toolkit when the mouse rests on them.
#pragma once

#include "platform/win/WinMessages.h"

#include <QPointer>
#include <QString>
#include <QWidget>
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

    BOOL AddTool(CWnd* tool, const QString& text);
    void UpdateTipText(const QString& text, CWnd* tool);
    void DelTool(CWnd* tool);
    QString GetText(CWnd* tool) const;
    void Activate(BOOL activate);
    // The message loop hands input messages over; the toolkit shows the
    // tips itself, so nothing needs to be done with them.
    void RelayEvent(MSG* msg);

private:
    struct Tool {
        QPointer<QWidget> window;
        QString text;
    };
    Tool* find(CWnd* tool);
    void apply(const Tool& tool) const;

    bool m_created = false;
    bool m_active = true;
    QPointer<QWidget> m_parent;
    std::vector<Tool> m_tools;
};
