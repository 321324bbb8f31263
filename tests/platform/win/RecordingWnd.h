// A window for the tests that records the messages it receives, with the
// thread they arrived on, and can answer chosen messages.
#pragma once

#include "platform/win/Wnd.h"

#include <QThread>
#include <functional>
#include <map>
#include <vector>

namespace kvrtest {

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QThread* thread;
    CPoint point() const { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }
};

class RecordingWnd : public CWnd {
public:
    explicit RecordingWnd(QString name = QString()) : m_name(std::move(name)) {}

    std::vector<RecordedMessage> messages;
    std::vector<NMHDR> notifications;
    std::vector<WPARAM> commands;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> answers;
    // Shared log of OnDestroy calls, by window name.
    std::vector<QString>* destroyLog = nullptr;
    std::function<void()> onDestroy;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back({message, wParam, lParam, QThread::currentThread()});
        if (auto it = answers.find(message); it != answers.end())
            return it->second(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<RecordedMessage> of(UINT message) const {
        std::vector<RecordedMessage> result;
        for (const RecordedMessage& m : messages)
            if (m.message == message)
                result.push_back(m);
        return result;
    }
    size_t count(UINT message) const { return of(message).size(); }
    const QString& name() const { return m_name; }

protected:
    void OnDestroy() override {
        if (destroyLog)
            destroyLog->push_back(m_name);
        if (onDestroy)
            onDestroy();
        CWnd::OnDestroy();
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        notifications.push_back(*reinterpret_cast<NMHDR*>(lParam));
        *result = 1;
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }

private:
    QString m_name;
};

// Runs the event loop until `done` holds or a generous bound of events
// passes; answers whether `done` held.
bool processUntil(const std::function<bool()>& done, int rounds = 2000);

} // namespace kvrtest
