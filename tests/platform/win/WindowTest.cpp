/*
 * Follows windows through creation, sizing, enabling, scroll bars and destruction, mostly by
 * reading the messages that RecordingWnd logs. The fixture opens a visible 400 by 300 top-level
 * window, and the tests hang child windows below it. Creation runs OnCreate before the first
 * WM_SIZE, and destruction tells the parent before its children. A C++ object and its window have
 * separate lifetimes, so several tests look at objects whose window was refused or is already
 * gone.
 */
#include "RecordingWnd.h"
#include "platform/win/SystemMetrics.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kvrtest::RecordingWnd;

// Refuses its own creation, since -1 from OnCreate means failure and 0 means go on.
class FailingWnd : public RecordingWnd {
protected:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};

class SizeOnCreateWnd : public CWnd {
public:
    // Stays at -1 if OnCreate never runs, which no real width could be mistaken for.
    int createWidth = -1;
    CRect clientAtCreate;

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        createWidth = cs->cx;
        // Asked inside OnCreate, before any WM_SIZE, so the size must be in place before the
        // handler is called.
        GetClientRect(&clientAtCreate);
        return 0;
    }
};

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            top.CreateEx(0, QString(), "Top", WS_POPUP | WS_VISIBLE, CRect(100, 50, 500, 350), nullptr, 0));
    }
    RecordingWnd top{"top"};
};

TEST_F(Windows, CreationSendsCreateThenSize) {
    RecordingWnd child;
    ASSERT_TRUE(
        child.Create(QString(), "KVRToggle", WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 44), &top, 65500));
    ASSERT_GE(child.messages.size(), 2u);
    EXPECT_EQ(child.messages[0].message, WM_CREATE);
    EXPECT_EQ(child.messages[1].message, WM_SIZE);
    // WM_SIZE packs the client width into the low word and the height into the high word: 60 - 10
    // = 50 and 44 - 20 = 24.
    EXPECT_EQ(LOWORD(child.messages[1].lParam), 50);
    EXPECT_EQ(HIWORD(child.messages[1].lParam), 24);
    // The id is above 32767 and must not come back as a signed 16-bit number, which would be -36.
    EXPECT_EQ(child.GetDlgCtrlID(), 65500);
    EXPECT_EQ(child.GetWindowText(), "KVRToggle");
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(top.GetDlgItem(65500), &child);
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_FALSE(child.Create(QString(), "Twice", WS_CHILD, CRect(), &top, 1)); // the window exists
}

TEST_F(Windows, TheCreationSizeIsKnownInOnCreate) {
    SizeOnCreateWnd child;
    ASSERT_TRUE(child.Create(QString(), "Chart", WS_CHILD, CRect(0, 0, 300, 200), &top, 5));
    EXPECT_EQ(child.createWidth, 300);
    EXPECT_EQ(child.clientAtCreate, CRect(0, 0, 300, 200));
}

TEST_F(Windows, MinusOneFromOnCreateFailsTheCreation) {
    FailingWnd child;
    EXPECT_FALSE(child.Create(QString(), "Fails", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 3));
    // A refused creation leaves nothing behind: no handle on the object and no child under id 3 in
    // the parent.
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_EQ(top.GetDlgItem(3), nullptr);
}

TEST_F(Windows, ChildGeometryIsInParentClientCoordinates) {
    RecordingWnd child;
    ASSERT_TRUE(child.Create(QString(), "Child", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &top, 1));
    CRect client;
    child.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 100, 50));
    CRect onScreen;
    child.GetWindowRect(&onScreen);
    CRect inTop(onScreen);
    // Going to the screen and back into the parent's client area must give the rectangle used at
    // creation.
    top.ScreenToClient(&inTop);
    EXPECT_EQ(inTop, CRect(10, 20, 110, 70));
    // The child's origin is at (10, 20) in the parent, so (5, 6) inside it becomes (15, 26).
    CPoint p(5, 6);
    child.ClientToScreen(&p);
    top.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(15, 26));

    // MoveWindow takes a position and a size, while the rectangle given at creation names its
    // right and bottom edges.
    child.MoveWindow(0, 0, 40, 30);
    EXPECT_EQ(LOWORD(child.of(WM_SIZE).back().lParam), 40);
    EXPECT_EQ(HIWORD(child.of(WM_SIZE).back().lParam), 30);
    const size_t sizes = child.count(WM_SIZE);
    child.MoveWindow(5, 5, 40, 30); // moving alone sends no WM_SIZE
    EXPECT_EQ(child.count(WM_SIZE), sizes);
}

TEST_F(Windows, AWindowRegionCutsTheWindowInClientCoordinates) {
    RecordingWnd child;
    // The frame is set before creation and moves the client area in by two pixels on each side. A
    // region at (1, 2) in client coordinates therefore lands at (3, 4) of the widget, with its
    // size unchanged.
    child.SetOwnFrame(2, 0);
    ASSERT_TRUE(child.Create(QString(), "Child", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &top, 1));
    child.SetWindowRgn(QRegion(1, 2, 30, 10), FALSE);
    EXPECT_EQ(child.mask(), QRegion(3, 4, 30, 10)); // inside the two-pixel edge
    // An empty region takes the cut away again. Qt reports an empty mask for a widget that has
    // none.
    child.SetWindowRgn(QRegion(), FALSE);
    EXPECT_TRUE(child.mask().isEmpty());
}

TEST_F(Windows, DestructionRunsOnDestroyParentFirstForEveryChild) {
    // Declared before the four local windows, so it outlives them while they hold a pointer to it.
    // The fixture's window, which lives longer, is destroyed further down while the log still
    // exists.
    std::vector<QString> log;
    RecordingWnd a("a"), a1("a1"), a2("a2"), b("b");
    for (RecordingWnd* w : {&top, &a, &a1, &a2, &b})
        w->destroyLog = &log;
    ASSERT_TRUE(a.Create(QString(), "a", WS_CHILD, CRect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(b.Create(QString(), "b", WS_CHILD, CRect(0, 0, 10, 10), &top, 2));
    ASSERT_TRUE(a1.Create(QString(), "a1", WS_CHILD, CRect(0, 0, 5, 5), &a, 1));
    ASSERT_TRUE(a2.Create(QString(), "a2", WS_CHILD, CRect(0, 0, 5, 5), &a, 2));
    // A parent that destroys one child itself in OnDestroy: that child is
    // destroyed once only.
    a.onDestroy = [&] { a2.DestroyWindow(); };
    // Kept now, because the object gives up its handle when the window is destroyed.
    const HWND childHandle = a1.GetSafeHwnd();
    top.DestroyWindow();
    // The handler of "a" destroys "a2" at once, so "a2" comes before "a1" although it was created
    // later. The branch below "a" is finished before "b" has its turn.
    EXPECT_EQ(log, (std::vector<QString>{"top", "a", "a2", "a1", "b"}));
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_EQ(a1.GetSafeHwnd(), nullptr);
}

TEST_F(Windows, ChildObjectsMayOutliveTheirParentObject) {
    RecordingWnd child("child");
    {
        // Held by pointer in an inner block, so the parent object ends while the child object
        // lives on.
        auto parent = std::make_unique<RecordingWnd>("parent");
        ASSERT_TRUE(parent->Create(QString(), "p", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
        ASSERT_TRUE(
            child.Create(QString(), "c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent.get(), 2));
    } // the parent object goes first, as members of different owners may
    // The end of the parent has destroyed the child's window, once, and cut its link to the
    // parent. The child's own destructor, which runs later, then has no window left to destroy.
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_EQ(child.count(WM_DESTROY), 1u);
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST_F(Windows, EnableSendsEnableAndAnswersThePreviousState) {
    RecordingWnd child;
    ASSERT_TRUE(
        child.Create(QString(), "c", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 10, 10), &top, 1));
    EXPECT_FALSE(child.IsWindowEnabled());
    EXPECT_TRUE(child.EnableWindow(TRUE)); // it was disabled
    EXPECT_TRUE(child.IsWindowEnabled());
    ASSERT_EQ(child.count(WM_ENABLE), 1u);
    EXPECT_EQ(child.of(WM_ENABLE)[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_FALSE(child.EnableWindow(TRUE)); // no change, no message
    EXPECT_EQ(child.count(WM_ENABLE), 1u);
    // The style bits follow the state: WS_DISABLED is gone after EnableWindow and WS_VISIBLE is
    // untouched.
    EXPECT_EQ(child.GetStyle() & (WS_VISIBLE | WS_DISABLED), WS_VISIBLE);
    // The first argument is taken out of the style and the second put in. This one call hides and
    // disables the window, and the disabling sends the second WM_ENABLE.
    child.ModifyStyle(WS_VISIBLE, WS_DISABLED);
    EXPECT_FALSE(child.IsWindowEnabled());
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_EQ(child.count(WM_ENABLE), 2u);
    child.ModifyStyle(WS_DISABLED, WS_VISIBLE);
    // Disabling the parent leaves the child's own state alone, as on Windows.
    top.EnableWindow(FALSE);
    EXPECT_TRUE(child.IsWindowEnabled());
    top.EnableWindow(TRUE);
}

TEST_F(Windows, CreationTakesTheEnabledStateFromTheStyle) {
    RecordingWnd child;
    // The same object is created three times. The last pass shows that a disabled state left by
    // the window before does not carry over into a new one.
    for (const DWORD disabled : {DWORD(0), WS_DISABLED, DWORD(0)}) {
        ASSERT_TRUE(child.Create(QString(), "c", WS_CHILD | disabled, CRect(0, 0, 10, 10), &top, 1));
        EXPECT_EQ(child.IsWindowEnabled(), disabled ? FALSE : TRUE) << disabled;
        child.EnableWindow(FALSE); // destroyed while disabled
        ASSERT_TRUE(child.DestroyWindow());
    }
}

TEST_F(Windows, ShownScrollBarsTakeTheirStripsFromTheClientArea) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    // Strips without thickness would make the expected rectangles empty and the comparisons below
    // pointless.
    ASSERT_GT(cx, 0);
    // With both bars shown, the corner where they meet belongs to neither. If both strips were 17
    // pixels thick, the client area would be 183 by 83, the vertical bar would end at 83 and the
    // horizontal one at 183.
    struct Case {
        UINT bar;
        CRect client;
        CRect vertical;
        CRect horizontal;
    };
    const Case cases[] = {
        {SB_VERT, CRect(0, 0, 200 - cx, 100), CRect(200 - cx, 0, 200, 100), CRect()},
        {SB_HORZ, CRect(0, 0, 200, 100 - cy), CRect(), CRect(0, 100 - cy, 200, 100)},
        {SB_BOTH, CRect(0, 0, 200 - cx, 100 - cy), CRect(200 - cx, 0, 200, 100 - cy),
         CRect(0, 100 - cy, 200 - cx, 100)},
    };
    for (const Case& c : cases) {
        RecordingWnd child;
        ASSERT_TRUE(child.Create(QString(), "c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &top, 1));
        // Forgets the WM_SIZE from creation, so the count below covers ShowScrollBar alone.
        // Showing both bars must also send just one.
        child.messages.clear();
        child.ShowScrollBar(c.bar, TRUE);
        CRect client;
        child.GetClientRect(&client);
        EXPECT_EQ(client, c.client) << c.bar;
        EXPECT_EQ(child.ScrollBarRect(SB_VERT), c.vertical) << c.bar;
        EXPECT_EQ(child.ScrollBarRect(SB_HORZ), c.horizontal) << c.bar;
        // The style bits must name exactly the bars that have a strip.
        EXPECT_EQ(child.GetStyle() & (WS_VSCROLL | WS_HSCROLL),
                  (c.vertical.IsRectEmpty() ? 0 : WS_VSCROLL) |
                      (c.horizontal.IsRectEmpty() ? 0 : WS_HSCROLL));
        ASSERT_EQ(child.count(WM_SIZE), 1u) << c.bar;
        EXPECT_EQ(child.of(WM_SIZE)[0].lParam, MAKELPARAM(c.client.Width(), c.client.Height()));
        child.ShowScrollBar(SB_BOTH, FALSE);
        child.GetClientRect(&client);
        EXPECT_EQ(client, CRect(0, 0, 200, 100));
    }
    // A window created with the style shows the strip from the start.
    RecordingWnd scrolled;
    ASSERT_TRUE(scrolled.Create(QString(), "s", WS_CHILD | WS_VSCROLL, CRect(0, 0, 200, 100), &top, 2));
    // The very first WM_SIZE already leaves out the strip.
    EXPECT_EQ(LOWORD(scrolled.of(WM_SIZE).at(0).lParam), 200 - cx);
}

TEST_F(Windows, AHostedWidgetFillsTheClientArea) {
    RecordingWnd host;
    ASSERT_TRUE(host.Create(QString(), "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 22), &top, 942));
    auto* edit = new QLineEdit;
    host.SetHostedWidget(edit);
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 120, 22));
    // Only the host is moved. The widget inside has to follow without another call.
    host.MoveWindow(0, 0, 200, 30);
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 200, 30));
    // Leads from the Qt widget back to the window that hosts it.
    EXPECT_EQ(CWnd::FromWidget(edit), &host);
}

} // namespace
