/*
 * Shows modal message boxes through QMessageBox, or lets an installed script answer in their
 * place. Both global functions fill a MessageBoxRequest and pass it to showMessageBox, which
 * supplies a missing caption, then asks the script or runs showDialog on a suitable thread. The
 * script and the default caption are shared by all threads behind one mutex.
 */
#include "platform/win/MessageBox.h"

#include "platform/win/WindowHandles.h"
#include "platform/win/Wnd.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <mutex>

namespace platform {
namespace {

struct MessageBoxSettings {
    std::mutex mutex;
    MessageBoxScript script;
    QString defaultCaption;
};

MessageBoxSettings& settings() {
    static MessageBoxSettings instance;
    return instance;
}

// The icon bits form one field compared as a whole, not separate flags: MB_ICONWARNING (0x30)
// contains the bits of both MB_ICONERROR (0x10) and MB_ICONQUESTION (0x20).
QMessageBox::Icon iconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons to show, with the ones that count as first and second when the default is picked. A
// box with only OK names it twice, so MB_DEFBUTTON2 still selects a button that exists.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;
};

ButtonSet buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No};
    case MB_YESNO:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    }
}

int answerOf(int button, UINT type) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Closing the box: Cancel where there is one, else the only answer.
        return (type & MB_TYPEMASK) == MB_OK ? IDOK : (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    }
}

// For type 0x124 the low digit 4 gives Yes and No, 0x20 the question icon, and 0x100
// (MB_DEFBUTTON2) makes No the default.
int showDialog(const MessageBoxRequest& request) {
    const ButtonSet set = buttonsOf(request.type);
    QMessageBox box(iconOf(request.type), request.caption, request.text, set.buttons, request.owner);
    box.setDefaultButton((request.type & MB_DEFBUTTON2) ? set.second : set.first);
    if (request.type & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return answerOf(box.exec(), request.type);
}

} // namespace

void setMessageBoxScript(MessageBoxScript script) {
    std::lock_guard lock(settings().mutex);
    settings().script = std::move(script);
}

void setMessageBoxDefaultCaption(const QString& caption) {
    std::lock_guard lock(settings().mutex);
    settings().defaultCaption = caption;
}

int showMessageBox(const MessageBoxRequest& request) {
    // The request is copied because the caller's is const and the caption may have to be filled
    // in.
    MessageBoxRequest filled = request;
    MessageBoxScript script;
    {
        // The lock covers only the copying. The script or dialog runs after its release, so a
        // script may itself show a box or install another script without deadlocking on this
        // non-recursive mutex.
        std::lock_guard lock(settings().mutex);
        script = settings().script;
        if (filled.caption.isEmpty())
            filled.caption = settings().defaultCaption;
    }
    if (script)
        return script(filled);
    if (detail::onWindowThread() || !QCoreApplication::instance())
        return showDialog(filled);
    // A dialog lives on the windows' thread; a worker waits for the answer.
    int answer = IDCANCEL;
    // The blocking connection keeps this frame alive until the lambda has run, which makes
    // capturing by reference valid. Qt deadlocks if such a call targets the calling thread, hence
    // the direct path above.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { answer = showDialog(filled); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace platform

int MessageBox(CWnd* owner, const QString& text, const QString& caption, UINT type) {
    return platform::showMessageBox({owner, text, caption, type});
}

int AfxMessageBox(const QString& text, UINT type) {
    return platform::showMessageBox({AfxGetMainWnd(), text, QString(), type});
}
