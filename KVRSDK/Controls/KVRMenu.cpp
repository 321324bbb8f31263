/*
 * Measures and paints owner-drawn menu items in one of four looks, fixed when the menu is
 * constructed. DrawItem passes each request to the painter of that look, which opens its own
 * Graphics on the item's device context. The look also decides what the item data pointer is cast
 * to: KVRMenuItemData for the two badge looks, QString for the text look, KVRMenuNumberedEntry for
 * the numbered one, so callers must attach the matching type. The badge and numbered looks paint
 * an opaque body and then a translucent highlight, while the text and flat looks repaint the whole
 * item on each call.
 */
#include "KVRSDK/Controls/KVRMenu.h"

#include "KVRSDK/Controls/ControlPainting.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"
#include "platform/gfx/Pen.h"

using namespace Gdiplus;
using kvrcontrols::TextLook;

namespace {

// BadgeFor returns these resource ids and badgeImage switches on them, so they must stay distinct
// and differ from 0, which stands for no badge.
constexpr UINT kRedBadge = 417;
constexpr UINT kYellowBadge = 418;
constexpr UINT kGreenBadge = 419;

const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

// The body is needed for a full draw and when an item loses the selection, because repainting it
// is what wipes the translucent highlight off. An item that has just become selected keeps its
// picture and only gets the overlay.
bool drawsBody(const DRAWITEMSTRUCT& item) {
    return (item.itemAction & ODA_DRAWENTIRE) ||
           ((item.itemAction & ODA_SELECT) && !(item.itemState & ODS_SELECTED));
}

// A full draw of a selected item passes both this test and drawsBody, so it gets the body first
// and the overlay on top.
bool drawsHighlight(const DRAWITEMSTRUCT& item) {
    return (item.itemState & ODS_SELECTED) && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
}

// Sets everything but the horizontal alignment and the font style, which keep the defaults of
// TextLook; drawNumberedLook changes them afterwards where it needs centred or bold text.
TextLook look(float size, const Color& colour, StringAlignment vertical, int flags = 0,
              StringTrimming trimming = StringTrimmingNone) {
    TextLook text;
    text.size = size;
    text.colour = colour;
    text.vertical = vertical;
    text.flags = flags;
    text.trimming = trimming;
    return text;
}

// The clip matters because drawBody fills from one pixel left of and above the item; without it
// that fill would run into the neighbouring items.
void prepare(Graphics& g, const CRect& r) {
    g.SetClip(RectF(static_cast<REAL>(r.left), static_cast<REAL>(r.top), static_cast<REAL>(r.Width()),
                    static_cast<REAL>(r.Height())));
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
}

} // namespace

CKVRMenu::CKVRMenu() {
    loadBadges();
}

// The badges are loaded by the delegated constructor and dropped again for the two looks that show
// none. A value that matches no look leaves LookBadge in force.
CKVRMenu::CKVRMenu(int look) : CKVRMenu() {
    if (look == LookNumbered || look == LookText) {
        m_red.reset();
        m_yellow.reset();
        m_green.reset();
        m_fillColor = m_defaultColor = m_highlightColor = kBlack;
        m_look = look;
    } else if (look == LookFlatBadge) {
        m_look = look;
    }
}

CKVRMenu::~CKVRMenu() = default;

void CKVRMenu::loadBadges() {
    m_red.reset(LoadPngResource(kRedBadge));
    m_yellow.reset(LoadPngResource(kYellowBadge));
    m_green.reset(LoadPngResource(kGreenBadge));
}

void CKVRMenu::SetItemSize(int width, int height) {
    m_itemWidth = width;
    m_itemHeight = height;
}

void CKVRMenu::SetColors(const Color& fill, const Color& defaultItem, const Color& highlight) {
    m_fillColor = fill;
    m_defaultColor = defaultItem;
    m_highlightColor = highlight;
}

UINT CKVRMenu::BadgeFor(float score) {
    if (score < 0.0f)
        return 0;
    if (score <= 33.0f)
        return kRedBadge;
    if (score <= 66.0f)
        return kYellowBadge;
    return kGreenBadge;
}

// The menu keeps ownership of the returned bitmap. The result is null for a negative score and
// also when the matching picture is not held, so callers must test it.
Bitmap* CKVRMenu::badgeImage(float score) const {
    switch (BadgeFor(score)) {
    case kRedBadge:
        return m_red.get();
    case kYellowBadge:
        return m_yellow.get();
    case kGreenBadge:
        return m_green.get();
    default:
        return nullptr;
    }
}

void CKVRMenu::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    // These looks take their size from SetItemSize, which has to be called before the menu is
    // measured; until then both values are 0.
    if (m_look == LookNumbered || m_look == LookText) {
        measureItem->itemWidth = static_cast<UINT>(m_itemWidth);
        measureItem->itemHeight = static_cast<UINT>(m_itemHeight);
        return;
    }
    // Without item data the sizes already in the structure are left as they are.
    if (!measureItem->itemData)
        return;
    // An item with id 0 is treated as a heading or divider and gets 100 x 24; any other id gets
    // 200 x 30. drawBadgeAndText makes the same distinction.
    const bool command = measureItem->itemID != 0;
    measureItem->itemWidth = command ? 200 : 100;
    measureItem->itemHeight = command ? 30 : 24;
}

void CKVRMenu::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    switch (m_look) {
    case LookNumbered:
        drawNumberedLook(*drawItem);
        break;
    case LookText:
        drawTextLook(*drawItem);
        break;
    case LookFlatBadge:
        drawFlatBadgeLook(*drawItem);
        break;
    default:
        drawBadgeLook(*drawItem);
        break;
    }
}

void CKVRMenu::drawBody(Graphics* g, const DRAWITEMSTRUCT& item) const {
    const CRect r(item.rcItem);
    const auto L = static_cast<REAL>(r.left);
    const auto T = static_cast<REAL>(r.top);
    const auto W = static_cast<REAL>(r.Width());
    const auto H = static_cast<REAL>(r.Height());
    if (item.itemState & ODS_DEFAULT) {
        // The fill starts one pixel early and is one pixel larger, so it still ends exactly at the
        // item's right and bottom edges. The frame gets one pixel less than the full size to stay
        // inside them.
        kvrcontrols::FillSolid(g, RectF(L - 1, T - 1, W + 1, H + 1), kWhite);
        kvrcontrols::DrawSelectionFrame(g, L, T, W - 1, H - 1);
    } else {
        kvrcontrols::FillVerticalGradient(g, RectF(L - 1, T - 1, W + 1, H + 1), Color(224, 224, 224), kWhite);
    }
}

// Relies on the body already being there: the fills have alpha values from 48 to 128, so the text
// and badge show through. Drawing it twice without a new body would darken the item.
void CKVRMenu::drawHighlight(Graphics* g, const DRAWITEMSTRUCT& item) {
    const CRect r(item.rcItem);
    const RectF inner =
        kvrcontrols::DrawSelectionFrame(g, static_cast<REAL>(r.left), static_cast<REAL>(r.top),
                                        static_cast<REAL>(r.Width() - 1), static_cast<REAL>(r.Height() - 1));
    kvrcontrols::FillTwoGradients(g, inner, Color(48, 100, 224, 255), Color(64, 100, 224, 255),
                                  Color(96, 100, 224, 255), Color(128, 100, 224, 255));
}

void CKVRMenu::drawBadgeAndText(Graphics* g, const DRAWITEMSTRUCT& item, const KVRMenuItemData& data,
                                int flags, int trimming) const {
    const CRect r(item.rcItem);
    const int H = r.Height();
    // The left H x H square is reserved for the badge. Both offsets come from the heights alone,
    // so a square badge is centred: with H = 30 and a 20 pixel badge it sits 5 pixels in from the
    // left and the top.
    if (Bitmap* badge = badgeImage(data.score)) {
        const int bh = static_cast<int>(badge->GetHeight());
        g->DrawImage(badge, r.left + (H - bh) / 2, r.top + (H - bh) / 2);
    }
    const auto L = static_cast<REAL>(r.left);
    const auto T = static_cast<REAL>(r.top);
    const auto W = static_cast<REAL>(r.Width());
    const auto h = static_cast<REAL>(H);
    const auto half = static_cast<REAL>(H / 2);
    const auto trim = static_cast<StringTrimming>(trimming);
    // The text starts after the badge square even when no badge is drawn, which keeps the texts of
    // all items in one column.
    const RectF whole(L + h, T, W - h, h);
    // An item with id 0 is drawn as one text scaled to its height, 12 units for a height of 24,
    // and is not split at a line feed.
    if (item.itemID == 0) {
        kvrcontrols::DrawText(g, data.text, whole,
                              look(0.5f * h, kBlack, StringAlignmentCenter, flags, trim));
        return;
    }
    // Only the first line feed splits the text; anything after it, further feeds included, goes to
    // the second box.
    const auto feed = data.text.indexOf(QLatin1Char('\n'));
    if (feed < 0) {
        kvrcontrols::DrawText(g, data.text, whole, look(12.0f, kBlack, StringAlignmentCenter, flags, trim));
        return;
    }
    // The upper line is aligned to the bottom of its box and the lower one to the top, so they
    // meet in the middle. For H = 30 the boxes span 2 to 17 and 15 to 30 from the item's top.
    kvrcontrols::DrawText(g, data.text.left(feed), RectF(L + h, T + 2, W - h, half),
                          look(12.0f, kBlack, StringAlignmentFar, flags, trim));
    kvrcontrols::DrawText(g, data.text.mid(feed + 1), RectF(L + h, T + half, W - h, half),
                          look(10.0f, Color(50, 100, 200), StringAlignmentNear, flags, trim));
}

void CKVRMenu::drawBadgeLook(const DRAWITEMSTRUCT& item) const {
    Graphics g(item.hDC);
    prepare(g, CRect(item.rcItem));
    if (drawsBody(item)) {
        const auto* data = reinterpret_cast<const KVRMenuItemData*>(item.itemData);
        // The body is painted even without item data, so such an item still shows its background.
        drawBody(&g, item);
        if (data)
            drawBadgeAndText(&g, item, *data, 0, StringTrimmingNone);
    }
    // Has to follow the body, which is opaque and would cover the overlay.
    if (drawsHighlight(item))
        drawHighlight(&g, item);
}

void CKVRMenu::drawFlatBadgeLook(const DRAWITEMSTRUCT& item) const {
    Graphics g(item.hDC);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const CRect r(item.rcItem);
    // Selection wins over the default state. The fill replaces the old picture, so this look needs
    // no test of the requested action.
    const Color& fill = (item.itemState & ODS_SELECTED)  ? m_highlightColor
                        : (item.itemState & ODS_DEFAULT) ? m_defaultColor
                                                         : m_fillColor;
    kvrcontrols::FillSolid(&g,
                           RectF(static_cast<REAL>(r.left), static_cast<REAL>(r.top),
                                 static_cast<REAL>(r.Width()), static_cast<REAL>(r.Height())),
                           fill);
    // Text that does not fit ends in an ellipsis here, unlike in the default badge look, which
    // passes no trimming.
    if (const auto* data = reinterpret_cast<const KVRMenuItemData*>(item.itemData))
        drawBadgeAndText(&g, item, *data, StringFormatFlagsLineLimit, StringTrimmingEllipsisCharacter);
}

void CKVRMenu::drawTextLook(const DRAWITEMSTRUCT& item) const {
    const auto* text = reinterpret_cast<const QString*>(item.itemData);
    if (!text)
        return;
    Graphics g(item.hDC);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const CRect r(item.rcItem);
    // The box reaches two pixels past the item on each side. For an item of 100 x 24 it is 104 x
    // 28, which gives a text size of 14 and a text width of 84.
    const RectF box(static_cast<REAL>(r.left) - 2, static_cast<REAL>(r.top) - 2,
                    static_cast<REAL>(r.Width()) + 4, static_cast<REAL>(r.Height()) + 4);
    const bool selected = item.itemState & ODS_SELECTED;
    const Color fill = selected                         ? Color(98, 98, 98)
                       : (item.itemState & ODS_DEFAULT) ? Color(200, 224, 255)
                                                        : kWhite;
    kvrcontrols::FillSolid(&g, box, fill);
    const RectF textBox(box.X + 10, box.Y, box.Width - 20, box.Height);
    kvrcontrols::DrawText(&g, *text, textBox,
                          look(0.5f * textBox.Height, selected ? kWhite : kBlack, StringAlignmentCenter));
}

// The columns are measured in item heights h: the number takes the first 2h, the label the next
// 2h, and the joined strings the rest.
void CKVRMenu::drawNumberedLook(const DRAWITEMSTRUCT& item) const {
    Graphics g(item.hDC);
    prepare(g, CRect(item.rcItem));
    if (drawsBody(item)) {
        drawBody(&g, item);
        if (const auto* entry = reinterpret_cast<const KVRMenuNumberedEntry*>(item.itemData)) {
            const CRect r(item.rcItem);
            const auto h = static_cast<REAL>(r.Height());
            const auto X = static_cast<REAL>(r.left);
            const auto Y = static_cast<REAL>(r.top);
            const int flags = StringFormatFlagsLineLimit;
            // A number of 0 leaves the box out but keeps its space, so the label and strings do
            // not move.
            if (entry->number != 0) {
                // For h = 20 the box is 36 wide and 15 high, and the number in it is drawn at size
                // 13.5.
                const RectF box(X + 2, Y + 2, 2 * h - 4, h - 1 - 4);
                Pen white(kWhite, 1.0f);
                SolidBrush whiteFill(kWhite);
                DrawRoundRect(&g, box.X, box.Y, box.Width, box.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &white,
                              &whiteFill);
                Pen blue(Color(64, 128, 255), 1.0f);
                DrawRoundRect(&g, box.X, box.Y, box.Width, box.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &blue,
                              nullptr);
                TextLook number = look(0.9f * box.Height, Color(224, 0, 128, 255), StringAlignmentCenter,
                                       flags, StringTrimmingEllipsisCharacter);
                number.horizontal = StringAlignmentCenter;
                number.style = FontStyleBold;
                kvrcontrols::DrawText(&g, QString::number(entry->number), box, number);
            }
            TextLook label = look(0.5f * h, Color(128, 0, 0), StringAlignmentCenter, flags,
                                  StringTrimmingEllipsisCharacter);
            label.horizontal = StringAlignmentCenter;
            kvrcontrols::DrawText(&g, entry->label, RectF(X + 2 * h, Y, 2 * h, h), label);
            // The width comes from SetItemSize and not from the item's rectangle, so the
            // configured width must exceed 4h to leave room: 200 with h = 20 leaves 120. An empty
            // string still leaves its joining space.
            kvrcontrols::DrawText(
                &g, entry->first + u' ' + entry->second + u' ' + entry->third,
                RectF(X + 4 * h, Y, static_cast<REAL>(m_itemWidth) - 4 * h, h),
                look(0.5f * h, kBlack, StringAlignmentCenter, flags, StringTrimmingEllipsisCharacter));
        }
    }
    if (drawsHighlight(item))
        drawHighlight(&g, item);
}
