#include "RecordingWnd.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kvrtest::RecordingWnd;

// An edit control over a QLineEdit that refuses digits, as a filtered edit
// does in its OnChar.
class LettersEdit : public RecordingWnd {
public:
    QLineEdit* edit = new QLineEdit;
    int changes = 0;

protected:
    int OnCreate(LPCREATESTRUCT) override {
        SetHostedWidget(edit);
        QObject::connect(edit, &QLineEdit::textEdited, [this] { CommandToParent(EN_CHANGE); });
        return 0;
    }
    void OnChar(UINT ch, UINT repeat, UINT flags) override {
        if (ch >= '0' && ch <= '9')
            return; // swallowed: the widget never sees it
        CWnd::OnChar(ch, repeat, flags);
    }
};

// A parent that takes Return in PreTranslateMessage and reflects nothing.
class FormWnd : public RecordingWnd {
public:
    int returns = 0;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            ++returns;
            return TRUE;
        }
        return FALSE;
    }
};

TEST(HostedWidgets, InputReachesTheWindowFirstAndTheWidgetByDefault) {
    FormWnd form;
    ASSERT_TRUE(
        form.CreateEx(0, QString(), "form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    LettersEdit edit;
    ASSERT_TRUE(edit.Create(QString(), "edit", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 32), &form, 942));
    edit.edit->setFocus();
    QTest::keyClicks(edit.edit, "a1b2");
    QTest::keyClick(edit.edit, Qt::Key_Return);
    EXPECT_EQ(edit.edit->text(), "ab");
    EXPECT_EQ(edit.count(WM_CHAR), 4u);
    EXPECT_EQ(form.returns, 1);
    EXPECT_EQ(edit.count(WM_KEYDOWN), 4u); // Return was taken before dispatch
    ASSERT_EQ(form.commands.size(), 2u);
    EXPECT_EQ(LOWORD(form.commands[0]), 942);
    EXPECT_EQ(HIWORD(form.commands[0]), EN_CHANGE);

    QTest::mouseClick(edit.edit, Qt::LeftButton, {}, QPoint(5, 6));
    ASSERT_EQ(edit.count(WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(edit.of(WM_LBUTTONDOWN)[0].point(), CPoint(5, 6));
}

// An edit whose OnKeyDown keeps chosen keys from the default handling, as
// an edit does whose parent takes them.
class KeyKeepingEdit : public RecordingWnd {
public:
    QLineEdit* edit = new QLineEdit;
    UINT kept = 0;

protected:
    int OnCreate(LPCREATESTRUCT) override {
        SetHostedWidget(edit);
        return 0;
    }
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override {
        if (ch != kept)
            CWnd::OnKeyDown(ch, repeat, flags);
    }
};

TEST(HostedWidgets, AKeyDownKeptByItsHandlerStillBringsItsCharacter) {
    struct Case {
        UINT kept;
        Qt::Key key;
        QString expectedText; // from "ab" with the caret at the end
        UINT expectedChar;
    };
    // A printable character reaches the widget without its key; Backspace
    // and Return act by their key in the widget, so they stay kept.
    const Case cases[] = {
        {'C', Qt::Key_C, "abc", 'c'},
        {VK_BACK, Qt::Key_Backspace, "ab", VK_BACK},
        {VK_RETURN, Qt::Key_Return, "ab", '\r'},
        {VK_UP, Qt::Key_Up, "ab", 0}, // no character at all
    };
    RecordingWnd form;
    ASSERT_TRUE(
        form.CreateEx(0, QString(), "form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    for (const Case& c : cases) {
        KeyKeepingEdit edit;
        edit.kept = c.kept;
        ASSERT_TRUE(edit.Create(QString(), "edit", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 32), &form, 7));
        int returns = 0;
        QObject::connect(edit.edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
        edit.edit->setText("ab");
        edit.edit->setFocus();
        QTest::keyClick(edit.edit, c.key);
        EXPECT_EQ(edit.edit->text(), c.expectedText) << c.kept;
        EXPECT_EQ(returns, 0) << c.kept;
        ASSERT_EQ(edit.count(WM_KEYDOWN), 1u) << c.kept;
        const auto chars = edit.of(WM_CHAR);
        ASSERT_EQ(chars.size(), c.expectedChar ? 1u : 0u) << c.kept;
        if (c.expectedChar) {
            EXPECT_EQ(chars[0].wParam, c.expectedChar) << c.kept;
        }
    }
}

// A part of a hosted widget that counts the presses it gets.
class CountingPart : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    bool accepts = true;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        if (!accepts)
            event->ignore(); // Qt hands it up to the parent part
    }
};

TEST(HostedWidgets, MouseOverTheWidgetsPartsReachesTheWindowOnce) {
    RecordingWnd form;
    ASSERT_TRUE(
        form.CreateEx(0, QString(), "form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    RecordingWnd host;
    ASSERT_TRUE(host.Create(QString(), "host", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 60), &form, 8));
    auto* outer = new QWidget;
    auto* early = new CountingPart(outer);
    early->setGeometry(20, 5, 50, 20);
    host.SetHostedWidget(outer);
    auto* inner = new QWidget(outer); // created after hosting
    inner->setGeometry(100, 5, 80, 30);
    auto* late = new CountingPart(inner);
    late->setGeometry(10, 10, 40, 15);
    late->accepts = false;
    inner->show();
    late->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    struct Case {
        CountingPart* part;
        QPoint at;
        CPoint client;
    };
    for (const Case& c : {Case{early, {3, 4}, {23, 9}}, Case{late, {5, 6}, {115, 21}}}) {
        host.messages.clear();
        QTest::mouseMove(c.part, c.at);
        const auto moves = host.of(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u) << c.client.x;
        EXPECT_EQ(moves[0].point(), c.client);
        QTest::mousePress(c.part, Qt::LeftButton, {}, c.at);
        QTest::mouseRelease(c.part, Qt::LeftButton, {}, c.at);
        ASSERT_EQ(host.count(WM_LBUTTONDOWN), 1u) << c.client.x;
        EXPECT_EQ(host.of(WM_LBUTTONDOWN)[0].point(), c.client);
        EXPECT_EQ(c.part->presses, 1); // the default handling passed it on
    }
}

// A child that handles its own clicks when they are reflected to it.
class SelfHandlingWnd : public RecordingWnd {
public:
    int reflected = 0;

protected:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) override {
        if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != NM_CLICK)
            return FALSE;
        ++reflected;
        *result = 5;
        return TRUE;
    }
};

TEST(HostedWidgets, ReflectedNotificationsStopAtTheChild) {
    RecordingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, QString(), "p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    SelfHandlingWnd child;
    ASSERT_TRUE(child.Create(QString(), "c", WS_CHILD, CRect(0, 0, 10, 10), &parent, 12));
    EXPECT_EQ(child.NotifyParent(NM_CLICK), 5);
    EXPECT_EQ(child.reflected, 1);
    EXPECT_TRUE(parent.notifications.empty());
    child.NotifyParent(NM_RCLICK);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].code, NM_RCLICK);
}

} // namespace
