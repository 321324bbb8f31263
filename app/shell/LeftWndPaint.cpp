// The left pane's painting: background, card with photo, name and open mark,
// photo buttons, card field frames, list area, view tabs and search field,
// drawn into one off-screen bitmap and copied to the window at once.
#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/LinearGradientBrush.h"
#include "platform/gfx/StringFormat.h"
#include "platform/win/PaintDC.h"

#include <QPainter>

using Gdiplus::Color;
using Gdiplus::Pen;
using Gdiplus::RectF;
using Gdiplus::SolidBrush;

namespace {
const Color kPaneGreen(190, 255, 140);
const Color kShadow(48, 0, 0, 0);
const Color kHoverGrey(128, 128, 128);
const Color kPanelTop(240, 240, 240);
const Color kPanelBottom(216, 216, 216);
const Color kTextGrey(53, 53, 53);
const Color kTabLine(185, 185, 185);
const Color kWhite(255, 255, 255);

float F(int v) {
    return static_cast<float>(v);
}

// Keeps the colour and replaces its alpha, which lets one palette serve both solid and fading
// drawing.
Color WithAlpha(BYTE alpha, const Color& c) {
    return Color(alpha, c.GetR(), c.GetG(), c.GetB());
}

Gdiplus::Font PaneFont() {
    return Gdiplus::Font(QStringLiteral("Arial"), 12.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
}

// Text that does not fit its box ends in an ellipsis; without wrapping it also stays on one line.
Gdiplus::StringFormat CentredFormat(bool noWrap) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsLineLimit |
                          (noWrap ? Gdiplus::StringFormatFlagsNoWrap : 0));
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    return format;
}

// A vertical panel gradient over the box.
Gdiplus::LinearGradientBrush PanelBrush(float x, float y, float w, float h) {
    // A height of at least 1 is needed because a gradient brush cannot be built over an empty
    // rectangle, and a very small card can have no height.
    return Gdiplus::LinearGradientBrush(RectF(x, y, w, std::max(h, 1.0f)), kPanelTop, kPanelBottom,
                                        Gdiplus::LinearGradientModeVertical);
}

// The sunken frame of a card field at the fade's opacity.
void PaintSunkenField(Gdiplus::Graphics& g, float x, float y, float w, float h, float fade) {
    // Maps a fade of 0 to 1 onto an alpha of 0 to 255, so 0.5 gives 127. A fade below 1/255 gives
    // 0, and nothing is drawn.
    const BYTE alpha = static_cast<BYTE>(static_cast<int>(fade * 255));
    if (alpha == 0)
        return;
    SolidBrush fill(WithAlpha(alpha, kWhite));
    DrawRoundRect(&g, x, y, w, h, TRUE, TRUE, TRUE, TRUE, 2, nullptr, &fill);
    Pen inner(WithAlpha(alpha, Color(207, 207, 207)));
    DrawRoundRect(&g, x, y + 1, w, h - 1, TRUE, TRUE, TRUE, TRUE, 2, &inner, nullptr);
    Pen outer(WithAlpha(alpha, Color(168, 168, 168)));
    DrawRoundRect(&g, x, y, w, h, TRUE, TRUE, TRUE, TRUE, 2, &outer, nullptr);
    // A dark line on top and a light one below make the field look sunken. Both stop two pixels
    // short of the sides to leave the rounded corners free.
    Pen topLine(WithAlpha(alpha, Color(128, 128, 128)));
    g.DrawLine(&topLine, x + 2, y, x + w - 2, y);
    Pen bottomLine(WithAlpha(alpha, Color(208, 208, 208)));
    g.DrawLine(&bottomLine, x + 2, y + h, x + w - 2, y + h);
}

// The etched line with a gap around cx and its two chevrons, pointing up
// for an open or opening card.
void PaintOpenMark(Gdiplus::Graphics& g, const CRect& card, int cx, int y, bool up) {
    Pen shadow(kShadow);
    Pen white(kWhite);
    // The mark is six pixels wide and three high in both directions. For at = 100 the upward one
    // runs from 100 to its tip at 97, the downward one from 98 to its tip at 101.
    auto chevron = [&](Pen& pen, int at) {
        if (up) {
            g.DrawLine(&pen, cx - 3, at, cx, at - 3);
            g.DrawLine(&pen, cx, at - 3, cx + 3, at);
        } else {
            g.DrawLine(&pen, cx - 3, at - 2, cx, at + 1);
            g.DrawLine(&pen, cx, at + 1, cx + 3, at - 2);
        }
    };
    auto etched = [&](Pen& pen, int at) {
        g.DrawLine(&pen, card.left + 1, at, cx - 7, at);
        g.DrawLine(&pen, cx + 7, at, card.right - 1, at);
        chevron(pen, at);
    };
    // The white copy one pixel below the shadow gives the etched look. The second chevron, three
    // pixels lower, comes without the line.
    etched(shadow, y);
    etched(white, y + 1);
    chevron(shadow, y + 3);
    chevron(white, y + 4);
}
} // namespace

// Reads the child's real place in pane coordinates, so the painted frames follow wherever the
// layout has put the controls. A child without a window gives an empty rectangle.
CRect CLeftWnd::ChildRect(const CWnd& child) const {
    CRect rect;
    if (!child.GetSafeHwnd())
        return rect;
    child.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CLeftWnd::PaintPane(CDC* dc) {
    // LoadPhoto replaces the photo under this same lock, and the layout changes its rectangles
    // under it, so neither can change in the middle of a paint.
    std::lock_guard lock(m_lock);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    if (!dc || !dc->painter() || W <= 0 || H <= 0)
        return;
    Gdiplus::Bitmap surface(W, H, PixelFormat32bppPARGB);
    if (surface.GetLastStatus() != Gdiplus::Ok)
        return;
    // The same progress formula as in LayoutControls; the two must agree, or the fades would not
    // match the rectangles.
    const float f = (g_cardHeight - g_fCardHeightClosed) / (g_fCardHeightExpanded - g_fCardHeightClosed);
    {
        // The inner scope ends the Graphics before the bitmap is copied to the window below.
        Gdiplus::Graphics g(&surface);
        g.SetPageUnit(Gdiplus::UnitPixel);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        const float M = g_fCardMargin;
        const float c = g_cardHeight;
        Pen green(kPaneGreen);
        SolidBrush greenFill(kPaneGreen);
        g.DrawRectangle(&green, 0, 0, W - 1, H - 1);
        // The green patches lie under the corners of the shapes drawn later, which are rounded and
        // leave their corners open.
        g.FillRectangle(&greenFill, -1.0f, -1.0f, 5.0f, 5.0f);
        g.FillRectangle(&greenFill, F(W) - M, -1.0f, M, M + 1);
        g.FillRectangle(&greenFill, F(W) - M, F(H) - M, M, M);
        g.FillRectangle(&greenFill, -1.0f, F(H) - M, M + 1, M);
        // This band covers the card's lower corners, the gap and the list area's upper corners.
        // With c = 100 and a margin of 4 it runs from 96 to 108, while the list area starts at
        // 104.
        g.FillRectangle(&greenFill, 0.0f, c - M, F(W), 3 * M);
        PaintCard(g, f);
        PaintPhoto(g);
        PaintCardFields(g, f);
        Pen listPen(m_nHoverZone == kZoneList ? kHoverGrey : kShadow);
        SolidBrush white(kWhite);
        DrawRoundRect(&g, F(m_rcListArea.left), F(m_rcListArea.top), F(m_rcListArea.Width()),
                      F(m_rcListArea.Height()), TRUE, TRUE, TRUE, TRUE, 4, &listPen, &white);
        // The tabs and the search row lie on the white list area, so they have to be drawn after
        // it.
        PaintTabs(g);
        PaintSearchRow(g);
    }
    dc->painter()->drawImage(0, 0, surface.qimage());
}

void CLeftWnd::PaintCard(Gdiplus::Graphics& g, float f) {
    const CRect& card = m_rcCard;
    auto gradient = PanelBrush(F(card.left), F(card.top), F(card.Width()), F(card.Height()));
    Pen outline(m_nHoverZone == kZoneCard ? kHoverGrey : kShadow);
    DrawRoundRectPanel(&g, F(card.left), F(card.top), F(card.Width()), F(card.Height()), TRUE, TRUE, TRUE,
                       TRUE, 4, &outline, &gradient);
    const int y = card.bottom - 15;
    // The mark slides from the middle of the room beside the photo to the middle of the card. With
    // a card from 0 to 200 and the photo ending at 60, that is 130 when closed, 115 halfway and
    // 100 when open.
    const int cx = static_cast<int>(
        Lerp(F(m_rcPhoto.right + (card.right - m_rcPhoto.right) / 2), F(card.left + card.Width() / 2), f));
    // The direction follows the target height, not the present one, so the mark turns as soon as
    // the movement starts.
    PaintOpenMark(g, card, cx, y, m_cardHeight.GetTarget() == g_fCardHeightExpanded);
    // The name beside the photo fades out as the card opens: 255 when closed, 127 halfway, 0 when
    // open, where the edit field takes over.
    const int alpha = static_cast<int>(255 - 255 * f);
    if (alpha <= 0)
        return;
    const float M = g_fCardMargin;
    const Gdiplus::Font font = PaneFont();
    const Gdiplus::StringFormat format = CentredFormat(true);
    // A progress slightly below 0 would give more than 255, and the cast to BYTE would wrap it:
    // 260 would become 4, almost invisible.
    SolidBrush text(WithAlpha(static_cast<BYTE>(std::min(alpha, 255)), kTextGrey));
    // The lowest 15 pixels are left out because the open mark is drawn there.
    const RectF box(F(m_rcPhoto.right) + M, F(card.top), F(card.Width() - m_rcPhoto.Width()) - 3 * M,
                    F(card.Height()) - 15);
    // The name is read from the edit control even while that is hidden, so the closed card shows
    // the text as last typed or loaded.
    const QString name = m_editName.GetSafeHwnd() ? m_editName.GetWindowText() : QString();
    g.DrawString(name, -1, &font, box, &format, &text);
}

void CLeftWnd::PaintPhoto(Gdiplus::Graphics& g) {
    const CRect& photo = m_rcPhoto;
    Pen frame(m_nHoverZone == kZonePhoto ? kHoverGrey : kShadow);
    SolidBrush white(kWhite);
    DrawRoundRect(&g, F(photo.left), F(photo.top), F(photo.Width()), F(photo.Height()), TRUE, TRUE, TRUE,
                  TRUE, 2, &frame, &white);
    if (m_pPhoto) {
        float w = F(static_cast<int>(m_pPhoto->GetWidth()));
        float h = F(static_cast<int>(m_pPhoto->GetHeight()));
        // Two pixels less than the photo rectangle, so that the picture leaves the frame visible.
        const float roomW = F(photo.Width() - 2);
        const float roomH = F(photo.Height() - 2);
        // The picture is shrunk to fit but not enlarged, and keeps its proportions. A 400 by 300
        // picture in a room of 100 by 60 first becomes 100 by 75, then 80 by 60.
        if (w > roomW) {
            h *= roomW / w;
            w = roomW;
        }
        if (h > roomH) {
            w *= roomH / h;
            h = roomH;
        }
        g.DrawImage(m_pPhoto.get(), F(photo.left) + (F(photo.Width()) - w) / 2,
                    F(photo.top) + (F(photo.Height()) - h) / 2, w, h);
    }
    // Indexed by the hover zone, so the order of the entries here and in the icon table must match
    // the order of the zone numbers.
    const CRect* buttons[] = {nullptr, &m_rcPhotoOpen, &m_rcPhotoCamera, &m_rcPhotoRemove};
    if (m_nHoverZone >= kZoneOpen && m_nHoverZone <= kZoneRemove) {
        const CRect& b = *buttons[m_nHoverZone];
        Pen ring(Color(64, 0, 0, 0), 2.0f);
        const RectF disc(F(b.left - 2), F(b.top - 2), F(b.Width() + 3), F(b.Height() + 3));
        g.FillEllipse(&white, disc.X, disc.Y, disc.Width, disc.Height);
        g.DrawEllipse(&ring, disc.X, disc.Y, disc.Width, disc.Height);
    }
    // The icons appear while the pointer is over the photo or one of its buttons; in other zones
    // the photo stays bare.
    if (m_nHoverZone < kZoneOpen || m_nHoverZone > kZonePhoto)
        return;
    Gdiplus::Image* icons[] = {nullptr, m_pIconOpen.get(), m_pIconCamera.get(), m_pIconRemove.get()};
    for (int k = kZoneOpen; k <= kZoneRemove; ++k)
        if (icons[k])
            g.DrawImage(icons[k], F(buttons[k]->left), F(buttons[k]->top), F(buttons[k]->Width()),
                        F(buttons[k]->Height()));
}

// The integer division works as a switch: it gives 0 until the progress reaches the threshold and
// 1 from there to the end. At 0.5 the first fade is -1.5 times 0, so nothing shows. At 0.95 the
// name and mail frames stand at 0.75 and the date frame at 0.5.
std::pair<float, float> CLeftWnd::FieldFades(float f) {
    return {(f - 0.8f) / (1 - 0.8f) * F(static_cast<int>(f * 10) / 8),
            (f - 0.9f) / (1 - 0.9f) * F(static_cast<int>(f * 10) / 9)};
}

void CLeftWnd::PaintCardFields(Gdiplus::Graphics& g, float f) {
    const auto [a1, a2] = FieldFades(f);
    const float M = g_fCardMargin;
    if (a1 > 0) {
        const CRect name = ChildRect(m_editName);
        // The extra width carries the frame over the gender button at the right, so both appear as
        // one field. The 14 is the row height used in the layout and must change with it.
        PaintSunkenField(g, F(name.left) - M, F(name.top) - M - 2, F(name.Width()) + 4 * M + 14,
                         F(name.Height()) + 2 * M + 3, a1);
        const CRect mail = ChildRect(m_editMail);
        PaintSunkenField(g, F(mail.left) - M, F(mail.top) - M - 2, F(mail.Width()) + 2 * M,
                         F(mail.Height()) + 2 * M + 3, a1);
    }
    if (a2 > 0) {
        const CRect date = ChildRect(m_date);
        // One pixel around the control is enough here, since the layout has already built the
        // margins into the date control's height.
        PaintSunkenField(g, F(date.left - 1), F(date.top - 1), F(date.Width() + 1), F(date.Height() + 1), a2);
    }
}

void CLeftWnd::PaintTabs(Gdiplus::Graphics& g) {
    // The shaded panel goes on the tab that is not in use; the active one stays white and so joins
    // the list area below it.
    const CRect& tab = m_bPatientMode ? m_rcHistoryTab : m_rcPatientsTab;
    auto gradient = PanelBrush(F(tab.left), F(tab.top), F(tab.Width()), F(tab.Height() - 1));
    DrawRoundRectPanel(&g, F(tab.left), F(tab.top), F(tab.Width()), F(tab.Height() - 1), !m_bPatientMode,
                       m_bPatientMode, FALSE, FALSE, 4, nullptr, &gradient);
    Pen line(kTabLine);
    // The dividing line stands where the two tabs meet, at W / 2 for either choice.
    const int edge = m_bPatientMode ? tab.left : tab.right;
    g.DrawLine(&line, edge, tab.top + 1, edge, tab.bottom - 1);
    g.DrawLine(&line, tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom - 1);
    const Gdiplus::Font font = PaneFont();
    const Gdiplus::StringFormat format = CentredFormat(true);
    SolidBrush text(kTextGrey);
    for (const auto& [rect, id] :
         {std::pair{&m_rcPatientsTab, IDS_BTN_NAMES}, {&m_rcHistoryTab, IDS_BTN_RECENT}})
        g.DrawString(g_languageTable.GetString(id), -1, &font,
                     RectF(F(rect->left), F(rect->top + 1), F(rect->Width()), F(rect->Height())), &format,
                     &text);
}

void CLeftWnd::PaintSearchRow(Gdiplus::Graphics& g) {
    Pen shadow(kShadow);
    const CRect list = ChildRect(m_list);
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    // The lines above and below the list are taken from its real place, so they stay attached to
    // it when the card moves.
    g.DrawLine(&shadow, 1, list.top - 1, W - 2, list.top - 1);
    g.DrawLine(&shadow, 1, list.bottom, W - 2, list.bottom);
    const float M = g_fCardMargin;
    const CRect r = ChildRect(m_editSearch);
    float x = F(r.left) - M;
    const float y = F(r.top) - M - 1;
    float w = F(r.Width()) + 2 * M;
    const float h = F(r.Height()) + 2 * M;
    // The frame grows to the left to take in the picture, while its right edge stays. With a
    // picture 16 wide and a margin of 4, x drops by 20 and w gains 20. LayoutControls reserves the
    // same amount in x0.
    if (m_pSearchBitmap) {
        const float grow = F(static_cast<int>(m_pSearchBitmap->GetWidth())) + M;
        x -= grow;
        w += grow;
    }
    Pen inner(DarkenColor(33, LightenColor(225, Color(96, 192, 0))));
    DrawRoundRect(&g, x, y + 1, w, h - 1, TRUE, TRUE, TRUE, TRUE, 2, &inner, nullptr);
    Pen outer(Color(168, 168, 168));
    DrawRoundRect(&g, x, y, w, h, TRUE, TRUE, TRUE, TRUE, 2, &outer, nullptr);
    Pen topLine(Color(128, 128, 128));
    g.DrawLine(&topLine, x + 2, y, x + w - 2, y);
    Pen bottomLine(Color(208, 208, 208));
    g.DrawLine(&bottomLine, x + 2, y + h, x + w - 2, y + h);
    if (m_pSearchBitmap)
        g.DrawImage(m_pSearchBitmap.get(), x + M,
                    y + (h - F(static_cast<int>(m_pSearchBitmap->GetHeight()))) / 2 + 1);
    // The divider between the two bottom buttons, drawn at the first pixel after the add button.
    const CRect add = ChildRect(m_btnAdd);
    g.DrawLine(&shadow, add.right, add.top - 1, add.right, add.bottom);
}
