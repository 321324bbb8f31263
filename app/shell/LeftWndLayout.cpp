// The left pane's layout: the card, its photo and buttons, the card fields,
// the tabs, the search row, the list and the bottom buttons, all following
// the present card height.
#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include <algorithm>

namespace {
constexpr float kRatio = 1.3333334f; // the photo's 4:3
constexpr int kFieldRow = 14;        // R: height of a card field row
constexpr int kStrip = 30;           // T: the tab strip and the bottom buttons
constexpr int kPhotoButtonInset = 4;
constexpr int kSettingsSize = 24;
constexpr UINT_PTR kPhotoToolIds[] = {IDS_TT_USERPHOTO_OPEN, IDS_TT_USERPHOTO_CAM, IDS_TT_USERPHOTO_DEL};

// The cast cuts towards zero, so an opening progress of 0.99 still gives 0. Callers rely on this
// to tell a fully open card from one still moving.
int Trunc(float v) {
    return static_cast<int>(v);
}

// A rectangle that never has a negative width or height, so a pane too small
// for its layout hands no negative sizes to its children.
CRect Placed(int left, int top, int right, int bottom) {
    return CRect(left, top, std::max(left, right), std::max(top, bottom));
}

// A child that has no window yet is passed over, so the layout can run before the controls are
// created.
void Place(CWnd& child, const CRect& rect, BOOL repaint = TRUE) {
    if (child.GetSafeHwnd())
        child.MoveWindow(rect, repaint);
}
} // namespace

// The order matters: the card rectangle comes first, the photo is placed inside it, and the photo
// buttons are placed inside the photo.
void CLeftWnd::LayoutControls() {
    std::lock_guard lock(m_lock);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    // Opening progress: 0 at the closed height, 1 at the expanded height. With heights 60 and 260,
    // a present height of 160 gives 0.5.
    float f = (g_cardHeight - g_fCardHeightClosed) / (g_fCardHeightExpanded - g_fCardHeightClosed);
    // With the list hidden, a fully open card takes the whole client height. The expanded height
    // must change along with the present one, otherwise the progress computed again below would no
    // longer be 1.
    if (HideUserList() && Trunc(f) != 0) {
        g_fCardHeightExpanded = static_cast<float>(H);
        g_cardHeight = static_cast<float>(H);
        // A card at rest follows too, so that it still closes from its new
        // height (Enter, Tab or a click).
        if (m_cardHeight.GetCurrent() == m_cardHeight.GetTarget())
            m_cardHeight.Set(g_cardHeight, g_cardHeight);
        f = (g_cardHeight - g_fCardHeightClosed) / (g_fCardHeightExpanded - g_fCardHeightClosed);
    }
    const float c = g_cardHeight;
    m_rcCard = Placed(0, 0, W - 1, Trunc(c) - 1);
    LayoutPhoto(f);
    LayoutPhotoButtons();
    LayoutCardFields(Trunc(f) != 0);

    const int M = Trunc(g_fCardMargin);
    const int top = Trunc(c + g_fCardMargin);
    m_rcListArea = Placed(0, top, W - 1, H - 1);
    m_rcPatientsTab = Placed(0, top, W / 2, top + kStrip);
    m_rcHistoryTab = Placed(W / 2, top, W - 1, top + kStrip);
    const int x0 = m_pSearchBitmap ? static_cast<int>(m_pSearchBitmap->GetWidth()) + M : 0;
    // With a margin of 4 and a card height of 100 this is 100 + 4 + 30 + 8 + 1 = 143.
    const int searchTop = Trunc(c + g_fCardMargin + kStrip + 2 * g_fCardMargin + 1);
    Place(m_editSearch, Placed(2 * M + 1 + x0 + 26, searchTop, W - 2 * M - 2, searchTop + kFieldRow));
    const int settingsTop = Trunc(c + kStrip + 2 * g_fCardMargin);
    Place(m_btnSettings, Placed(M, settingsTop, M + kSettingsSize, settingsTop + kSettingsSize));
    LayoutListRows(W, H, c);
}

// Computes the closed and the open rectangle as left, top, right and bottom, then blends each edge
// by the progress, so the photo grows and moves in step with the card.
void CLeftWnd::LayoutPhoto(float f) {
    const float M = g_fCardMargin;
    const float left = static_cast<float>(m_rcCard.left);
    const float top = static_cast<float>(m_rcCard.top);
    const float cardW = static_cast<float>(m_rcCard.Width());
    const float hc = g_fCardHeightClosed - 2 * M - 2;
    const float wc = hc * kRatio;
    const float closed[4] = {left + M + 1, top + M + 1, left + M + wc, top + M + hc};
    float ho = g_fPhotoHeightOpen;
    float wo = ho * kRatio;
    // A narrow card limits the width, and the height follows to keep 4:3. An open height of 150
    // wants a width of 200; if the card leaves 160, the height drops to about 120.
    if (wo > cardW - 2 * M) {
        wo = cardW - 2 * M;
        ho = wo / kRatio;
    }
    const float x = left + (cardW - wo) / 2;
    // Centres a shrunken photo in the full open photo height, because the fields below are placed
    // from that height and do not move up.
    const float y = top + (2 * M + g_fPhotoHeightOpen - ho) / 2;
    const float open[4] = {x + 1, y + 2, x + wo - 1, y + ho - 1};
    m_rcPhoto = CRect(Trunc(Lerp(closed[0], open[0], f)), Trunc(Lerp(closed[1], open[1], f)),
                      Trunc(Lerp(closed[2], open[2], f)), Trunc(Lerp(closed[3], open[3], f)));
}

void CLeftWnd::LayoutPhotoButtons() {
    // The side is a fifth of the photo's width, but not above the open icon's own width: a photo
    // 120 wide gives 24, or 16 with a 16 pixel icon.
    int s = Trunc(static_cast<float>(m_rcPhoto.Width()) * 0.2f);
    if (m_pIconOpen)
        s = std::min(s, static_cast<int>(m_pIconOpen->GetWidth()));
    // The photo rectangle is not built by Placed, so its width can be negative in a tiny pane.
    // Zero then gives empty buttons, which the tooltip loop skips.
    s = std::max(s, 0);
    const CRect& p = m_rcPhoto;
    const int i = kPhotoButtonInset;
    m_rcPhotoOpen = CRect(p.left + i, p.bottom - i - s, p.left + i + s, p.bottom - i);
    m_rcPhotoCamera = CRect(p.right - i - s, p.bottom - i - s, p.right - i, p.bottom - i);
    m_rcPhotoRemove = CRect(p.right - i - s, p.top + i, p.right - i, p.top + i + s);
    if (!m_tooltip.IsCreated())
        return;
    const CRect* rects[] = {&m_rcPhotoOpen, &m_rcPhotoCamera, &m_rcPhotoRemove};
    for (int k = 0; k < 3; ++k) {
        if (rects[k]->IsRectEmpty())
            continue;
        // The tool is removed first because its rectangle moves with the photo; adding alone would
        // register the same id again.
        m_tooltip.DelTool(this, kPhotoToolIds[k]);
        m_tooltip.AddTool(this, g_languageTable.GetString(static_cast<UINT>(kPhotoToolIds[k])), rects[k],
                          kPhotoToolIds[k]);
    }
}

// The fields are visible just while the card is fully open, but they are moved in either state.
void CLeftWnd::LayoutCardFields(BOOL open) {
    for (CWnd* field : std::initializer_list<CWnd*>{&m_editName, &m_btnGender, &m_date, &m_editMail})
        if (field->GetSafeHwnd())
            field->ModifyStyle(open ? 0 : WS_VISIBLE, open ? WS_VISIBLE : 0);
    const int M = Trunc(g_fCardMargin);
    // Measured from the nominal open photo height, not from m_rcPhoto, so the fields stand still
    // while the photo is animated.
    const int P = Trunc(g_fPhotoHeightOpen);
    const int R = kFieldRow;
    const CRect& card = m_rcCard;
    const int t = card.top + P;
    Place(m_editName,
          Placed(card.left + 2 * M + 1, t + 3 * M + 1, card.right - 4 * M - 1 - R, t + 3 * M + 1 + R));
    // Starts one margin higher than the name and is two margins taller, which matches the frame
    // painted around the name field.
    Place(m_btnGender,
          Placed(card.right - 3 * M - 2 - R, t + 2 * M + 1, card.right - M - 2, t + 4 * M + 1 + R));
    if (m_date.GetSafeHwnd()) {
        // The region cuts one pixel off the control's left side and two off the others, which
        // hides its own edge behind the painted frame.
        m_date.SetWindowRgn(QRegion(Placed(1, 2, card.Width() - 2 * M - 5, 2 * M + R).toQRect()), TRUE);
        Place(m_date,
              Placed(card.left + M + 2, t + 6 * M + 1 + R, card.right - M - 1, t + 8 * M + 3 + 2 * R));
    }
    Place(m_editMail, Placed(card.left + 2 * M + 1, t + 11 * M + 3 + 2 * R, card.right - 2 * M - 1,
                             t + 11 * M + 3 + 3 * R));
}

void CLeftWnd::LayoutListRows(int W, int H, float c) {
    if (m_list.GetSafeHwnd()) {
        CRect present;
        m_list.GetWindowRect(&present);
        // The list will be W - 2 wide. When it shrinks, the column is narrowed before the move, so
        // it does not stick out of the smaller list; when it grows or stays, the column is fitted
        // afterwards. From 300 to 280 the difference is -20, and a column of 290 becomes 270.
        const int d = (W - 2) - present.Width();
        if (d < 0)
            m_list.SetColumnWidth(0, std::max(0, m_list.GetColumnWidth(0) + d));
        const int top = Trunc(c + kStrip + kFieldRow + 5 * g_fCardMargin + 2);
        m_list.MoveWindow(Placed(1, top, W - 1, H - kStrip - 1));
        if (d >= 0)
            FitListColumn();
    }
    // With W = 200 the add button spans 2 to 99 and the delete button 102 to 198, which leaves a
    // gap for the line drawn by PaintSearchRow.
    const float half = static_cast<float>(W) / 2.0f;
    Place(m_btnAdd, Placed(2, H - kStrip + 1, Trunc(half - 1), H - 2));
    Place(m_btnDelete, Placed(Trunc(half + 2), H - kStrip + 1, W - 2, H - 2));
}
