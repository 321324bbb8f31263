// The left pane: its layout at two widths with the card closed and open, the
// card movement on the test clock, hover, keys and the painted picture.
#include "LeftPaneFixture.h"

#include "app/shell/CardMetrics.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/win/TimerService.h"

namespace kvrtest {
namespace {

TEST_F(LeftPaneTest, LayoutMatchesTheTableAtBothWidthsClosedAndOpen) {
    struct Case {
        int width;
        bool open;
        CRect photo;
    };
    // The open photo keeps its proportions, 239 by 178 and 278 by 207, around the same middle. The
    // narrow pane limits its width and leaves room above; the wide one limits its height and
    // leaves room at the sides.
    const Case cases[] = {
        {250, false, CRect(5, 5, 84, 64)},
        {300, false, CRect(5, 5, 84, 64)},
        {250, true, CRect(5, 20, 244, 198)},
        {300, true, CRect(10, 6, 288, 213)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Resize(c.width, 900);
        // The closed cases come first because the card, once opened, stays open: the last case
        // also checks that an open card is laid out again when the width changes.
        if (c.open && !pane.m_bCardOpen)
            OpenCard();
        const int W = c.width;
        const int card = static_cast<int>(g_cardHeight);
        EXPECT_EQ(card, c.open ? 330 : 70);
        EXPECT_EQ(pane.m_rcCard, CRect(0, 0, W - 1, card - 1));
        EXPECT_EQ(pane.m_rcPhoto, c.photo);
        // The card's fields keep these places whether the card is closed or open; only their
        // visibility changes, as the last check shows.
        EXPECT_EQ(Child(pane.m_editName), CRect(9, 223, W - 1 - 31, 237));
        EXPECT_EQ(Child(pane.m_date).TopLeft(), CPoint(6, 249));
        EXPECT_EQ(Child(pane.m_editMail), CRect(9, 285, W - 1 - 9, 299));
        EXPECT_EQ(Child(pane.m_btnGender).Width(), 22);
        // From here on the places hang on the card's height: the tabs start at 74 with the card
        // closed and at 334 when open, the list at 136 and 396. The two buttons hang on the pane's
        // bottom edge instead.
        EXPECT_EQ(Child(pane.m_editSearch), CRect(55, card + 43, W - 10, card + 57));
        EXPECT_EQ(Child(pane.m_list), CRect(1, card + 66, W - 1, 900 - 31));
        EXPECT_EQ(Child(pane.m_btnAdd), CRect(2, 871, W / 2 - 1, 898));
        EXPECT_EQ(Child(pane.m_btnDelete), CRect(W / 2 + 2, 871, W - 2, 898));
        EXPECT_EQ(pane.m_rcPatientsTab, CRect(0, card + 4, W / 2, card + 34));
        EXPECT_EQ(pane.m_rcHistoryTab, CRect(W / 2, card + 4, W - 1, card + 34));
        EXPECT_EQ(pane.m_editName.IsWindowVisible(), c.open);
    }
}

// The last size is lower than even the closed card's 70 pixels, so the space left for the list
// would come out negative if it were not limited.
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
    // RunCard gives the time the rest of the movement took on the test clock; the 100 ms already
    // advanced are added. The heights are compared exactly, so the movement must end on its target
    // and not merely near it.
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
    // The selection starts after the four letters of "Anna", so typing adds to the name and does
    // not replace it.
    EXPECT_EQ(start, 4);
}

// The second click comes while the card is still moving, so it has to turn the movement round
// instead of waiting for its end.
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
    // The mode is set directly, without a click on the tab, so the one reload counted below comes
    // from opening the card.
    pane.m_bPatientMode = FALSE;
    OpenCard();
    EXPECT_TRUE(pane.m_bPatientMode);
    EXPECT_EQ(pane.reloads, 1);
}

// With the list hidden the open height is the pane's own height, 900 here. A resize must carry the
// card along at once, without a movement, and closing then starts from 700.
TEST_F(LeftPaneTest, HideUserListLetsTheOpenCardFillAndFollowThePane) {
    pane.hideUserList = TRUE;
    OpenCard();
    EXPECT_EQ(g_cardHeight, 900.0f);
    Resize(250, 700);
    EXPECT_EQ(g_cardHeight, 700.0f);
    EXPECT_EQ(pane.m_rcCard.bottom, 699);
    pane.CollapseCard(); // closes from its new height
    RunCard();
    EXPECT_EQ(g_cardHeight, 70.0f);
}

TEST_F(LeftPaneTest, EnterAndTabCloseTheCardAndMoveTheFocus) {
    OpenCard();
    NMKEY key{};
    key.hdr.idFrom = CLeftWnd::kNameId;
    key.hdr.code = NM_KEYDOWN;
    key.nVKey = VK_TAB;
    // Tab in the name field only passes the focus on to the date; the card stays open.
    pane.SendMessage(WM_NOTIFY, CLeftWnd::kNameId, reinterpret_cast<LPARAM>(&key));
    EXPECT_EQ(CWnd::GetFocus(), &pane.m_date);
    EXPECT_TRUE(pane.m_bCardOpen);
    key.hdr.idFrom = CLeftWnd::kMailId;
    key.nVKey = VK_RETURN;
    // Enter in the mail field starts the closing. The focus is checked after the movement has
    // ended.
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
    // Clicking the tab of the current view must not fill the list again, so the counter stays at
    // 1.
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
    // One tick of the hover timer finds the cursor gone, clears the zone and stops the timer, so
    // it does not keep running while nothing is hovered.
    platform::TimerService::advance(10);
    EXPECT_EQ(pane.m_nHoverZone, CLeftWnd::kZoneNone);
    EXPECT_FALSE(platform::TimerService::isActive(&pane, CLeftWnd::kHoverTimer));
}

} // namespace
} // namespace kvrtest
