// The left pane: its layout at two widths with the card closed and open, the
// card movement on the test clock, hover, keys and the painted picture.
#include "ShellFixture.h"

#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/gfx/Bitmap.h"
#include "platform/win/PaintDC.h"
#include "platform/win/TimerService.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QTest>

namespace kvrtest {
namespace {

// On the card, above the photo whatever the card's height.
constexpr CPoint kOnCard(125, 2);

class TestPane : public CLeftWnd {
public:
    BOOL hideUserList = FALSE;
    BOOL recording = FALSE;
    int historyShown = 0;
    int reloads = 0;
    void ReloadList() override { ++reloads; }
    void ShowHistoryList() override { ++historyShown; }
    using CLeftWnd::OnLButtonDown;
    using CLeftWnd::OnMouseMove;

protected:
    BOOL HideUserList() const override { return hideUserList; }
    BOOL IsRecording() const override { return recording; }
};

class LeftPaneTest : public ShellTest {
protected:
    void SetUp() override {
        g_fCardHeightExpanded = 330.0f; // as start-up sets it
        g_cardHeight = g_fCardHeightClosed;
        parent.Create(QString(), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 1000), nullptr, 0);
        ASSERT_TRUE(pane.Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 250, 900), &parent, CLeftWnd::kControlId));
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }
    void TearDown() override {
        pane.DestroyWindow();
        parent.DestroyWindow();
        g_fCardHeightExpanded = 330.0f;
        g_cardHeight = g_fCardHeightClosed;
    }
    void Resize(int w, int h) { pane.MoveWindow(0, 0, w, h); }
    CRect Child(const CWnd& child) const {
        CRect r;
        child.GetWindowRect(&r);
        pane.ScreenToClient(&r);
        return r;
    }
    // Clicks the card and runs the clock until the card stops.
    int OpenCard() {
        ClickAt(kOnCard);
        return RunCard();
    }
    int RunCard(int limitMs = 3000) {
        int ms = 0;
        while (platform::TimerService::isActive(&pane, CLeftWnd::kAnimationTimer) && ms < limitMs) {
            platform::TimerService::advance(10);
            ms += 10;
        }
        return ms;
    }
    void MoveCursor(CPoint p) {
        QCursor::setPos(pane.mapToGlobal(p.toQPoint()));
        pane.OnMouseMove(0, p);
    }
    void ClickAt(CPoint p) {
        QCursor::setPos(pane.mapToGlobal(p.toQPoint()));
        pane.OnLButtonDown(0, p);
    }
    QImage Paint() {
        CRect client;
        pane.GetClientRect(&client);
        QImage image(client.Width(), client.Height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        CDC dc(&painter);
        pane.PaintPane(&dc);
        painter.end();
        return image;
    }

    platform::ManualClockScope clock;
    CWnd parent;
    TestPane pane;
};

TEST_F(LeftPaneTest, LayoutMatchesTheTableAtBothWidthsClosedAndOpen) {
    struct Case {
        int width;
        bool open;
        CRect photo;
    };
    const Case cases[] = {
        {250, false, CRect(5, 5, 84, 64)},
        {300, false, CRect(5, 5, 84, 64)},
        {250, true, CRect(5, 20, 244, 198)},
        {300, true, CRect(10, 6, 288, 213)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Resize(c.width, 900);
        if (c.open && !pane.m_bCardOpen)
            OpenCard();
        const int W = c.width;
        const int card = static_cast<int>(g_cardHeight);
        EXPECT_EQ(card, c.open ? 330 : 70);
        EXPECT_EQ(pane.m_rcCard, CRect(0, 0, W - 1, card - 1));
        EXPECT_EQ(pane.m_rcPhoto, c.photo);
        EXPECT_EQ(Child(pane.m_editName), CRect(9, 223, W - 1 - 31, 237));
        EXPECT_EQ(Child(pane.m_date).TopLeft(), CPoint(6, 249));
        EXPECT_EQ(Child(pane.m_editMail), CRect(9, 285, W - 1 - 9, 299));
        EXPECT_EQ(Child(pane.m_btnGender).Width(), 22);
        EXPECT_EQ(Child(pane.m_editSearch), CRect(55, card + 43, W - 10, card + 57));
        EXPECT_EQ(Child(pane.m_list), CRect(1, card + 66, W - 1, 900 - 31));
        EXPECT_EQ(Child(pane.m_btnAdd), CRect(2, 871, W / 2 - 1, 898));
        EXPECT_EQ(Child(pane.m_btnDelete), CRect(W / 2 + 2, 871, W - 2, 898));
        EXPECT_EQ(pane.m_rcPatientsTab, CRect(0, card + 4, W / 2, card + 34));
        EXPECT_EQ(pane.m_rcHistoryTab, CRect(W / 2, card + 4, W - 1, card + 34));
        EXPECT_EQ(pane.m_editName.IsWindowVisible(), c.open);
    }
}

TEST_F(LeftPaneTest, TooSmallPaneHandsNoNegativeSizes) {
    for (const auto& [w, h] : {std::pair{0, 0}, {0, 900}, {250, 40}}) {
        Resize(w, h);
        for (const CWnd* child : std::initializer_list<const CWnd*>{
                 &pane.m_list, &pane.m_editSearch, &pane.m_btnAdd, &pane.m_btnDelete, &pane.m_editMail})
            EXPECT_GE(Child(*child).Width(), 0);
        EXPECT_GE(pane.m_rcListArea.Height(), 0);
        if (w > 0 && h > 0)
            Paint();
    }
}

TEST_F(LeftPaneTest, CardOpensInAboutHalfASecondAndFieldsAppearOnlyAtTheEnd) {
    pane.m_editName.SetWindowText(QStringLiteral("Anna"));
    ClickAt(kOnCard);
    platform::TimerService::advance(100);
    EXPECT_GT(g_cardHeight, 70.0f);
    EXPECT_FALSE(pane.m_editName.IsWindowVisible());
    const int ms = 100 + RunCard();
    EXPECT_GE(ms, 400);
    EXPECT_LE(ms, 700);
    EXPECT_EQ(g_cardHeight, 330.0f);
    EXPECT_TRUE(pane.m_bCardOpen);
    EXPECT_TRUE(pane.m_editName.IsWindowVisible());
    EXPECT_TRUE(pane.m_editMail.IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), &pane.m_editName);
    int start = -1, end = -1;
    pane.m_editName.GetSel(start, end);
    EXPECT_EQ(start, 4);
}

TEST_F(LeftPaneTest, SecondClickReversesAndEndsExactlyClosedWithTheListFocused) {
    ClickAt(kOnCard);
    platform::TimerService::advance(150);
    ClickAt(kOnCard);
    RunCard();
    EXPECT_EQ(g_cardHeight, 70.0f);
    EXPECT_FALSE(pane.m_bCardOpen);
    EXPECT_EQ(CWnd::GetFocus(), &pane.m_list);
}

TEST_F(LeftPaneTest, OpeningFromTheHistoryViewReturnsToThePatientView) {
    pane.m_bPatientMode = FALSE;
    OpenCard();
    EXPECT_TRUE(pane.m_bPatientMode);
    EXPECT_EQ(pane.reloads, 1);
}

TEST_F(LeftPaneTest, HideUserListLetsTheOpenCardFillAndFollowThePane) {
    pane.hideUserList = TRUE;
    OpenCard();
    EXPECT_EQ(g_cardHeight, 900.0f);
    Resize(250, 700);
    EXPECT_EQ(g_cardHeight, 700.0f);
    EXPECT_EQ(pane.m_rcCard.bottom, 699);
}

TEST_F(LeftPaneTest, EnterAndTabCloseTheCardAndMoveTheFocus) {
    OpenCard();
    NMKEY key{};
    key.hdr.idFrom = CLeftWnd::kNameId;
    key.hdr.code = NM_KEYDOWN;
    key.nVKey = VK_TAB;
    pane.SendMessage(WM_NOTIFY, CLeftWnd::kNameId, reinterpret_cast<LPARAM>(&key));
    EXPECT_EQ(CWnd::GetFocus(), &pane.m_date);
    EXPECT_TRUE(pane.m_bCardOpen);
    key.hdr.idFrom = CLeftWnd::kMailId;
    key.nVKey = VK_RETURN;
    pane.SendMessage(WM_NOTIFY, CLeftWnd::kMailId, reinterpret_cast<LPARAM>(&key));
    RunCard();
    EXPECT_EQ(g_cardHeight, 70.0f);
    EXPECT_EQ(CWnd::GetFocus(), &pane.m_list);
}

TEST_F(LeftPaneTest, TabsSwitchTheViewUnlessRecording) {
    const CPoint history = pane.m_rcHistoryTab.CenterPoint();
    pane.recording = TRUE;
    ClickAt(history);
    EXPECT_TRUE(pane.m_bPatientMode);
    pane.recording = FALSE;
    ClickAt(history);
    EXPECT_FALSE(pane.m_bPatientMode);
    EXPECT_EQ(pane.historyShown, 1);
    ClickAt(history); // the tab of the view shown
    EXPECT_EQ(pane.historyShown, 1);
    ClickAt(pane.m_rcPatientsTab.CenterPoint());
    EXPECT_TRUE(pane.m_bPatientMode);
    EXPECT_EQ(pane.reloads, 1);
}

TEST_F(LeftPaneTest, HoverOutlineIsSetAndClearedWithinOneTick) {
    MoveCursor(kOnCard);
    EXPECT_EQ(pane.m_nHoverZone, CLeftWnd::kZoneCard);
    EXPECT_TRUE(platform::TimerService::isActive(&pane, CLeftWnd::kHoverTimer));
    EXPECT_LT(Paint().pixelColor(120, 0).red(), 140); // hover grey, not the light shadow
    QCursor::setPos(pane.mapToGlobal(QPoint(300, 20)));
    platform::TimerService::advance(10);
    EXPECT_EQ(pane.m_nHoverZone, CLeftWnd::kZoneNone);
    EXPECT_FALSE(platform::TimerService::isActive(&pane, CLeftWnd::kHoverTimer));
}

} // namespace
} // namespace kvrtest
