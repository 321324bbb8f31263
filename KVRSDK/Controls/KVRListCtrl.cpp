/*
 * Draws the rows of an owner-drawn list and moves its selection past separators. DrawItem picks a
 * painter by the kind of the KVRListItem whose pointer is the row's item data, so the items must
 * outlive the rows that refer to them. Selection changes pass through onItemChanging, which
 * refuses them while the list is disabled and otherwise moves the selection mark to the row
 * gaining focus. The key handling starts from that mark.
 */
#include "KVRSDK/Controls/KVRListCtrl.h"

#include "KVRSDK/Controls/ControlPainting.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/RectFitting.h"
#include "platform/format/Format.h"
#include "platform/gfx/Pen.h"

#include <algorithm>
#include <memory>

using namespace Gdiplus;
using kvrcontrols::TextLook;

namespace {

const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

RectF wholeRow(const CRect& r) {
    return RectF(static_cast<REAL>(r.left), static_cast<REAL>(r.top), static_cast<REAL>(r.Width() + 1),
                 static_cast<REAL>(r.Height() + 1));
}

// LineLimit lays out whole lines only, and text too long for its box ends in an ellipsis.
TextLook rowText(float size, int style, const Color& colour, StringAlignment vertical) {
    TextLook look;
    look.size = size;
    look.style = style;
    look.colour = colour;
    look.vertical = vertical;
    look.flags = StringFormatFlagsLineLimit;
    look.trimming = StringTrimmingEllipsisCharacter;
    return look;
}

} // namespace

CKVRListCtrl::CKVRListCtrl() = default;

int CKVRListCtrl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CListCtrl::OnCreate(createStruct) == -1)
        return -1;
    SetBkColor(m_backColor.ToCOLORREF());
    SetTextBkColor(m_backColor.ToCOLORREF());
    InsertColumn(0, QString(), LVCFMT_LEFT, 0);
    return 0;
}

void CKVRListCtrl::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    // At least 1, so that a zero or negative m_itemHeight still gives the rows a height.
    measureItem->itemHeight = static_cast<UINT>(std::max(1, m_itemHeight));
}

BOOL CKVRListCtrl::EnableWindow(BOOL enable) {
    // Kept here because onItemChanging decides by this flag.
    m_enabled = enable;
    return CListCtrl::EnableWindow(enable);
}

void CKVRListCtrl::SelectItem(int index) {
    // LVIS_FOCUSED is needed as well: onItemChanging moves the selection mark, which
    // GetSelectedItem returns, for a row gaining focus.
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

const KVRListItem* CKVRListCtrl::itemAt(int index) const {
    return reinterpret_cast<const KVRListItem*>(GetItemData(index));
}

BOOL CKVRListCtrl::IsSeparator(int index) const {
    const KVRListItem* item = itemAt(index);
    // A row whose item data is 0 counts as an ordinary row; DrawItem paints such a row plain
    // white.
    return item && item->nKind == KVRListItem::KindSeparator ? TRUE : FALSE;
}

// --- painting ---

void CKVRListCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    const CRect rect(drawItem->rcItem);
    Graphics g(drawItem->hDC);
    g.SetClip(wholeRow(rect));
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const bool selected =
        (drawItem->itemState & ODS_SELECTED) && (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
    const auto* item = reinterpret_cast<const KVRListItem*>(drawItem->itemData);
    if (!item) {
        kvrcontrols::FillSolid(&g, wholeRow(rect), kWhite);
        return;
    }
    switch (item->nKind) {
    case KVRListItem::KindPatient:
        DrawPatientItem(&g, *item, rect, selected);
        break;
    case KVRListItem::KindRecord:
        DrawRecordItem(&g, *item, rect, selected);
        break;
    case KVRListItem::KindSeparator:
        DrawSeparatorItem(&g, *item, rect);
        break;
    default:
        break;
    }
}

void CKVRListCtrl::DrawPatientItem(Graphics* g, const KVRListItem& item, const CRect& rect,
                                   bool selected) const {
    const auto L = static_cast<REAL>(rect.left);
    const auto T = static_cast<REAL>(rect.top);
    const int W = rect.Width();
    const int H = rect.Height();
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    if (selected) {
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        // The outline reaches one pixel past its width and height, hence the -1. A row 40 high
        // gives a frame of 39, an inner rectangle of 35 and gradient parts of 17 and 18.
        const RectF inner =
            kvrcontrols::DrawSelectionFrame(g, L, T, static_cast<REAL>(W - 1), static_cast<REAL>(H - 1));
        kvrcontrols::FillTwoGradients(g, inner, Color(211, 226, 230), Color(206, 236, 244),
                                      Color(192, 234, 245), Color(177, 239, 254));
    } else {
        kvrcontrols::FillSolid(g, wholeRow(rect), kWhite);
        g->SetSmoothingMode(SmoothingModeAntiAlias);
    }

    const float s = m_photoSize;
    // Centres the photo square vertically and leaves the same gap at the left: a 30-pixel photo in
    // a 40-pixel row gets d = 5, and its frame starts at 4 and is 32 wide.
    const float d = (static_cast<float>(H) - s) / 2.0f;
    Pen framePen(Color(208, 208, 208), 1.0f);
    SolidBrush frameFill(kWhite);
    DrawRoundRect(g, L + d - 1, T + d - 1, s + 2, s + 2, TRUE, TRUE, TRUE, TRUE, 2.0f, &framePen, &frameFill);
    if (item.pImage) {
        RectF fitted;
        FitRectInside(L + d, T + d, s, s, static_cast<float>(item.pImage->GetWidth()),
                      static_cast<float>(item.pImage->GetHeight()), &fitted);
        g->DrawImage(item.pImage, fitted);
    }

    // The layout scales with the row height. In a row of 40 the name is 12 pixels tall, and the
    // count and extra text below it are 10, starting 40 and 100 pixels from the left.
    const auto h = static_cast<REAL>(H);
    const auto half = static_cast<REAL>(H / 2);
    const int nameStyle = item.nNewMark > 0 ? FontStyleBold : FontStyleRegular;
    kvrcontrols::DrawText(g, item.pszName, RectF(L + h, T + 2, static_cast<REAL>(W) - h, half),
                          rowText(0.3f * h, nameStyle, kBlack, StringAlignmentCenter));
    const QString count = platform::format::Sprintf(m_countFormat, static_cast<unsigned>(item.nCount));
    kvrcontrols::DrawText(g, count, RectF(L + h, T + half, static_cast<REAL>(W) - 2.5f * h, half),
                          rowText(0.25f * h, FontStyleRegular, Color(50, 100, 200), StringAlignmentNear));
    if (!item.pszExtra.isNull())
        kvrcontrols::DrawText(g, item.pszExtra, RectF(L + 2.5f * h, T + half, static_cast<REAL>(W) - h, half),
                              rowText(0.25f * h, FontStyleRegular, Color(128, 0, 128), StringAlignmentNear));
}

void CKVRListCtrl::DrawRecordItem(Graphics* g, const KVRListItem& item, const CRect& rect,
                                  bool selected) const {
    const auto L = static_cast<REAL>(rect.left);
    const auto T = static_cast<REAL>(rect.top);
    const auto W = static_cast<REAL>(rect.Width());
    const auto H = static_cast<REAL>(rect.Height());
    if (selected) {
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        const RectF inner = kvrcontrols::DrawSelectionFrame(g, L, T, W - 1, H - 1);
        kvrcontrols::FillVerticalGradient(g, inner, Color(192, 234, 245), Color(177, 239, 254));
        g->SetSmoothingMode(SmoothingModeNone);
    } else {
        kvrcontrols::FillSolid(g, wholeRow(rect), kWhite);
    }
    // The size tests keep the division below from a zero divisor.
    if (item.pImage && item.pImage->GetWidth() > 0 && item.pImage->GetHeight() > 0) {
        const auto iw = static_cast<REAL>(item.pImage->GetWidth());
        const auto ih = static_cast<REAL>(item.pImage->GetHeight());
        // Makes the longer side 14 pixels, enlarging small pictures too. A 28 × 20 picture is
        // drawn 14 × 10, and in a row 20 high it sits 3 pixels from the left and 5 from the top.
        const REAL scale = 14.0f / std::max(iw, ih);
        const REAL w = iw * scale;
        const REAL h = ih * scale;
        g->DrawImage(item.pImage, RectF(L + (H - w) / 2, T + (H - h) / 2, w, h));
    }
    kvrcontrols::DrawText(g, item.pszName, RectF(L + H, T, W - H, H),
                          rowText(0.6f * H, FontStyleRegular, kBlack, StringAlignmentCenter));
}

void CKVRListCtrl::DrawSeparatorItem(Graphics* g, const KVRListItem& item, const CRect& rect) const {
    kvrcontrols::FillSolid(g, wholeRow(rect), Color(228, 228, 228));
    const int H = rect.Height();
    const auto half = static_cast<REAL>(H / 2);
    kvrcontrols::DrawText(
        g, item.pszName,
        RectF(static_cast<REAL>(rect.left) + half, static_cast<REAL>(rect.top),
              static_cast<REAL>(rect.Width()) - half, static_cast<REAL>(H)),
        rowText(0.6f * static_cast<REAL>(H), FontStyleRegular, kBlack, StringAlignmentCenter));
}

// --- notifications reflected from the list ---

BOOL CKVRListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_ITEMCHANGING) {
            *result = onItemChanging(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return TRUE;
        }
        if (header->code == LVN_KEYDOWN) {
            *result = onListKeyDown(*reinterpret_cast<const NMLVKEYDOWN*>(lParam));
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

// Comes before the change happens: 1 refuses it, 0 lets it go on. Moving the mark with the focus
// keeps it in step with arrow keys the list handles itself.
LRESULT CKVRListCtrl::onItemChanging(const NMLISTVIEW& change) {
    if (!m_enabled)
        return 1;
    if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_FOCUSED))
        SetSelectionMark(change.iItem);
    return 0;
}

// --- mouse ---

void CKVRListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    const int count = GetItemCount();
    if (count > 0) {
        // Returning before the base call is what keeps a press on a separator from changing the
        // selection.
        const int top = GetTopIndex();
        const int last = std::min(count, top + GetCountPerPage());
        for (int i = top; i < last; ++i) {
            CRect bounds;
            GetItemRect(i, &bounds, LVIR_BOUNDS);
            if (bounds.PtInRect(point) && IsSeparator(i))
                return; // a day separator cannot be chosen
        }
    }
    CListCtrl::OnLButtonDown(flags, point);
}

void CKVRListCtrl::OnRButtonDown(UINT flags, CPoint point) {
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect bounds;
        GetItemRect(i, &bounds, LVIR_BOUNDS);
        // The state is read, and the parent told, before the base class handles the press and may
        // change the selection.
        if (bounds.PtInRect(point) && !GetItemState(i, LVIS_SELECTED)) {
            NMITEMRBUTTONDOWN press{};
            press.hdr.code = NM_ITEMRBUTTONDOWN;
            press.iItem = i;
            NotifyParent(&press.hdr);
        }
    }
    CListCtrl::OnRButtonDown(flags, point);
}

// --- keyboard ---

int CKVRListCtrl::firstRowFrom(int from) const {
    // Searches downwards, starting with the given row, and answers -1 when no ordinary row is
    // left.
    for (int i = std::max(0, from); i < GetItemCount(); ++i)
        if (!IsSeparator(i))
            return i;
    return -1;
}

int CKVRListCtrl::lastRowFrom(int from) const {
    // The same upwards; a start past the end is pulled back to the last row.
    for (int i = std::min(from, GetItemCount() - 1); i >= 0; --i)
        if (!IsSeparator(i))
            return i;
    return -1;
}

// Answers the row a key leads to. Answering the present mark uses the key up without a move, and
// -1 leaves it to the list and the parent. The view may already have been scrolled by then.
int CKVRListCtrl::keyTarget(UINT key) {
    const int n = GetItemCount();
    const int c = GetSelectionMark();
    const int p = GetCountPerPage();
    auto firstFromTop = [this] {
        const int first = firstRowFrom(0);
        // Brings the separator above the first row into view, which selecting that row alone would
        // not do.
        if (first > 0 && IsSeparator(first - 1))
            EnsureVisible(first - 1, FALSE);
        return first;
    };
    switch (key) {
    case VK_PRIOR: {
        // Pages overlap by one row: from 25 with 10 rows per page the search starts at 16 and goes
        // up. With less than a page above, the first ordinary row is taken.
        int found = c - p + 1 >= 0 ? lastRowFrom(c - p + 1) : firstFromTop();
        return found >= 0 ? found : c;
    }
    case VK_NEXT: {
        // From 25 with 10 rows per page the search goes down from 34, or takes the last ordinary
        // row when 34 is past the end.
        int found = c + p - 1 < n ? firstRowFrom(c + p - 1) : lastRowFrom(n - 1);
        return found >= 0 ? found : c;
    }
    case VK_END:
        return c < n - 1 ? lastRowFrom(n - 1) : -1;
    case VK_HOME:
        return c != 0 ? firstFromTop() : -1;
    case VK_UP:
        // Next to an ordinary row the answer is -1 and the list steps by itself. With the mark at
        // 5 and a separator at 4 the target is 3, or 5 again when 3 is a separator too.
        if (c != 0 && IsSeparator(c - 1)) {
            EnsureVisible(c - 1, FALSE);
            return c > 1 && !IsSeparator(c - 2) ? c - 2 : c;
        }
        return -1;
    case VK_DOWN:
        // The same downwards: 5 leads to 7 over a separator at 6, or stays when 7 is a separator
        // or past the end.
        if (c < n - 1 && IsSeparator(c + 1)) {
            EnsureVisible(c + 1, FALSE);
            return c + 2 < n && !IsSeparator(c + 2) ? c + 2 : c;
        }
        return -1;
    default:
        return -1;
    }
}

LRESULT CKVRListCtrl::onListKeyDown(const NMLVKEYDOWN& key) {
    const int target = GetItemCount() > 0 ? keyTarget(key.wVKey) : -1;
    if (target >= 0) {
        // A target equal to the mark needs no selecting, yet still counts as handled and is not
        // reported to the parent.
        if (target != GetSelectionMark()) {
            SelectItem(target);
            EnsureVisible(target, FALSE);
        }
        return 1;
    }
    NMKEY unhandled{};
    unhandled.hdr.code = NM_KEYDOWN;
    unhandled.nVKey = key.wVKey;
    unhandled.uFlags = key.flags;
    NotifyParent(&unhandled.hdr);
    return 0;
}
