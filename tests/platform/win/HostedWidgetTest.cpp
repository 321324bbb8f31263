#include "RecordingWnd.h"

#include <QLineEdit>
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
