// CMessageWnd: a message-only window, with no display and no widget: a
// handle, a message procedure, timers by id, sent and posted messages. It
// lives on the thread that creates it, which runs RunMessageLoop (or a Qt
// event loop), so a program without a display runs on QCoreApplication and a
// window may have a thread of its own.
#pragma once

#include "platform/win/MessageFunctions.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/MessageTarget.h"

#include <QObject>
#include <QString>
#include <atomic>

class CMessageWnd : public QObject, public platform::MessageTarget {
public:
    CMessageWnd();
    ~CMessageWnd() override;
    CMessageWnd(const CMessageWnd&) = delete;
    CMessageWnd& operator=(const CMessageWnd&) = delete;

    // Creates the window on the object's thread (the thread that made it; a
    // call from another thread fails) and sends WM_CREATE, whose -1 answer
    // fails the creation. FALSE when the window exists already.
    virtual BOOL Create(const QString& windowName);
    // Sends WM_DESTROY, stops the timers and releases the handle; messages
    // still queued for the window are dropped and a sender waiting for it is
    // answered 0. Call on the window's thread. The object may create a
    // window again.
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd.load(); }
    QString GetWindowText() const { return m_windowText; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // The message procedure; the default hands everything to DefWindowProc.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // What the system does with a message nobody handled: answers 0.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    QObject* MessageObject() override { return this; }
    HWND MessageHandle() const override { return m_hWnd.load(); }

protected:
    // Creates the window under a handle chosen by the caller (a window that
    // other processes reach); FALSE when the handle is taken.
    BOOL CreateWithHandle(const QString& windowName, HWND handle);
    bool event(QEvent* event) override;

private:
    std::atomic<HWND> m_hWnd{nullptr};
    QString m_windowText;
};
