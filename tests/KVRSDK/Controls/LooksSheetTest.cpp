// Sheets for people to look at: every toggle look in each state, and the
// tab strip with fifteen tabs, written as PNG files into the test's folder.
#include "ControlTestSupport.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/KVRTabCtrl.h"
#include "KVRSDK/Controls/KVRToggle.h"

#include "platform/win/TimerService.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using kvrtest::SendMouse;

// The loops below use one index for kStates and kStateNames and count to 5, so a new state needs
// an entry in both arrays, a wider sheet and a branch in Render.
enum class State { Normal, Hover, Pressed, Checked, Disabled };
constexpr State kStates[] = {State::Normal, State::Hover, State::Pressed, State::Checked, State::Disabled};
const char* const kStateNames[] = {"normal", "hover", "pressed", "checked", "disabled"};

// Gives the toggle something for the various looks to show, whether or not the style uses it, then
// adds what single styles need. It runs after Create, because a new window starts from default
// values.
void Configure(CKVRToggle& toggle, int style) {
    toggle.SetStyle(style, FALSE);
    toggle.SetGradient(Gdiplus::Color(255, 250, 250, 250), Gdiplus::Color(255, 228, 236, 222),
                       Gdiplus::Color(255, 205, 220, 195), FALSE);
    toggle.SetImages(715, 677, FALSE);
    toggle.SetExtraImage(676, FALSE);
    toggle.SetText(QStringLiteral("Caption"), FALSE);
    toggle.SetTextColor(Gdiplus::Color(255, 30, 60, 20), FALSE);
    toggle.SetTextColor2(Gdiplus::Color(255, 200, 30, 30), FALSE);
    const Gdiplus::Color tint(255, 40, 140, 0);
    // The tint is a local that is gone when the toggle is painted, so this relies on
    // SetColorOverride keeping its own copy.
    if (style == 3)
        toggle.SetColorOverride(&tint);
    // Both alternative texts are set because style 8 falls back to the plain image and caption
    // when one is missing.
    if (style == 8) {
        toggle.SetAltImages(677, 672, FALSE);
        toggle.SetAltTexts(QStringLiteral("72"), QStringLiteral("ok"), FALSE);
    }
    if (style == 9)
        toggle.SetFontSize(0.0f, 0);
    // Style 10 appends the percent to its caption, so the trailing space makes it read "Done 40%".
    if (style == 10) {
        toggle.SetText(QStringLiteral("Done "), FALSE);
        toggle.SetPercent(40, FALSE);
    }
}

// Builds a fresh toggle for one cell, so no state leaks from one picture to the next.
QImage Render(CWnd& parent, int style, State state) {
    CKVRToggle toggle;
    toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 40),
                  &parent, 1);
    Configure(toggle, style);
    // A pressed toggle gets the mouse move first, as with a real mouse, so it is painted both
    // hovered and pressed.
    if (state == State::Hover || state == State::Pressed)
        SendMouse(toggle, WM_MOUSEMOVE, CPoint(3, 3));
    if (state == State::Pressed)
        SendMouse(toggle, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    if (state == State::Checked)
        toggle.SetCheck(1);
    if (state == State::Disabled)
        toggle.EnableWindow(FALSE);
    // Over a light cell, so that looks which leave pixels alone show it.
    QImage shot(150, 40, QImage::Format_ARGB32);
    shot.fill(QColor(235, 235, 235));
    {
        QPainter painter(&shot);
        // The empty render flags leave out the window background, so the grey fill stays visible
        // wherever the look draws nothing.
        toggle.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    // The press took the mouse capture; releasing it here keeps it from outliving this local
    // toggle.
    if (state == State::Pressed)
        SendMouse(toggle, WM_LBUTTONUP, CPoint(3, 3));
    return shot;
}

TEST(LooksSheet, EveryStyleInEveryState) {
    // With the clock held, the hover poll cannot end the faked hover before the toggle is painted.
    platform::ManualClockScope clock;
    CWnd parent;
    ASSERT_TRUE(kvrtest::CreateTopLevel(parent, 400, 100));
    // The sheet is 70 + 5 * 160 = 870 wide and 24 + 14 * 50 = 724 high. A 150 x 40 shot sits 5
    // pixels inside its 160 x 50 cell: style 2, checked, lands at (70 + 480 + 5, 24 + 100 + 5) =
    // (555, 129).
    constexpr int cellW = 160, cellH = 50, labelW = 70, headerH = 24;
    QImage sheet(labelW + 5 * cellW, headerH + 14 * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(120, 120, 120));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int s = 0; s < 5; ++s)
        painter.drawText(QRect(labelW + s * cellW, 0, cellW, headerH), Qt::AlignCenter, kStateNames[s]);
    for (int style = 0; style <= 13; ++style) {
        const int y = headerH + style * cellH;
        painter.drawText(QRect(0, y, labelW, cellH), Qt::AlignCenter, QStringLiteral("style %1").arg(style));
        for (int s = 0; s < 5; ++s) {
            const QImage shot = Render(parent, style, kStates[s]);
            ASSERT_EQ(shot.size(), QSize(150, 40));
            painter.drawImage(labelW + s * cellW + 5, y + 5, shot);
        }
    }
    // Painting has to end before the image is saved.
    painter.end();
    ASSERT_TRUE(sheet.save(QStringLiteral("toggle_looks.png")));
}

TEST(LooksSheet, TabStripWithFifteenTabs) {
    CWnd window;
    ASSERT_TRUE(kvrtest::CreateTopLevel(window, 1600, 120));
    CKVRTabCtrl strip;
    ASSERT_TRUE(strip.Create(QString(), QStringLiteral("Tabs"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                             &window, 9));
    const UINT icons[15] = {677, 715, 864, 676, 673, 674, 671, 672, 670, 679, 680, 681, 2261, 682, 678};
    // Tab 6 is added blocked and tab 2 is selected below, so the picture shows blocked, selected
    // and plain tabs side by side.
    for (int i = 0; i < 15; ++i) {
        strip.InsertItem(i, QString());
        strip.AddTab(icons[i], icons[i], 0, i == 6);
    }
    strip.MoveWindow(0, 0, 1600, 120);
    strip.SetCurSel(2);
    CKVRToggle& logo = strip.LogoButton();
    ASSERT_TRUE(logo.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            CRect(0, 0, 0, 0), &strip, CKVRTabCtrl::kLogoId));
    const Gdiplus::Color top = LightenColor(240, Gdiplus::Color(96, 192, 0));
    logo.SetImages(320, 320, FALSE);
    logo.SetGradient2(top, DarkenColor(33, top), FALSE);
    logo.SetStyle(4, FALSE);
    // Placed as the sheet places it: 0.75 of a tab wide, 10 pixels in.
    CRect first;
    strip.GetItemRect(0, &first);
    const double w = first.Width(), right = 1600;
    // With tabs 100 wide, the left edge is 1600 - 10 - 75 - 32 = 1483 and the right edge 1590.
    logo.MoveWindow(CRect(static_cast<int>(right - 10 - 0.75 * w - 0.02 * 1600), first.top + 10,
                          static_cast<int>(right - 10), first.bottom - 10));

    QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(QStringLiteral("tab_strip.png")));
    logo.DestroyWindow();
}

} // namespace
