// The meridian chart's card view: twelve information cards in two columns.
#include "app/charts/KVRChartMeridians2.h"

#include "KVRSDK/ColorMath.h"

#include "app/charts/ChartText.h"
#include "app/charts/MeridianIcon.h"

#include "KVRSDK/DrawShapes.h"

using namespace Gdiplus;

namespace {

// Lays out and paints twelve cards, six to a column, each with an icon, a name over it and a text
// box beside it. paintCards takes its colours from CardLook and each rectangle from CardRect, and
// uses the card number directly as the slot number. Fonts follow the UI scale, while margins and
// gaps are fixed pixels.
constexpr float kMargin = 10.0f;
constexpr float kGap = 5.0f;

} // namespace

MeridianCardLook CKVRChartMeridians2::CardLook() const {
    if (m_frameStyle == 1) {
        const Color b100 = SetColorAlpha(100, m_focusColor);
        return {SetColorAlpha(10, m_focusColor), b100, {b100, b100, b100, false}, m_textColour, m_textColour};
    }
    return {Color(0, 112, 166),
            Color(200, 200, 255, 255),
            {Color(200, 255, 255), Color(0, 98, 148), Color(0, 98, 148), true},
            Color(0, 98, 128),
            m_textColour};
}

RectF CKVRChartMeridians2::CardRect(const CRect& plot, int n) {
    // Six rows need five gaps, two columns need one. A plot of 425 by 345 gives cards of 200 by
    // 50, and card 7 (column 1, row 1) lies at offset 215, 65.
    const float height = (static_cast<float>(plot.Height()) - 2.0f * kMargin - 5.0f * kGap) / 6.0f;
    const float width = (static_cast<float>(plot.Width()) - 2.0f * kMargin - kGap) / 2.0f;
    const int column = n / 6;
    const int row = n % 6;
    return RectF(static_cast<float>(plot.left) + kMargin + static_cast<float>(column) * (width + kGap),
                 static_cast<float>(plot.top) + kMargin + static_cast<float>(row) * (height + kGap), width,
                 height);
}

void CKVRChartMeridians2::paintCards(Graphics* g, const CRect& plot) {
    const MeridianCardLook look = CardLook();
    const float s = static_cast<float>(GetUIScale());
    const Font nameFont(FontFamily::GenericSansSerif(), 15.0f * s, FontStyleBold, UnitPixel);
    const Font textFont(FontFamily::GenericSansSerif(), 10.0f * s, FontStyleRegular, UnitPixel);
    SolidBrush fill(look.fill);
    Pen outline(look.outline, 2.0f);
    for (int n = 0; n < kSlots; ++n) {
        const RectF card = CardRect(plot, n);
        DrawRoundRect(g, card.X, card.Y, card.Width, card.Height, TRUE, TRUE, TRUE, TRUE, 10.0f, &outline,
                      &fill);
        // The square is inset by 5 on each side. A card of 200 by 50 gives f = 40, and the text
        // box starts at 50 and is 200 - 15 - 40 = 145 wide, which leaves 5 at the right.
        const float f = card.Height - 10.0f;
        const RectF square(card.X + 5.0f, card.Y + 5.0f, f, f);
        DrawMeridianIcon(g, PointF(square.X + f / 2.0f, square.Y + f / 2.0f), 0.6f * f, look.icon);
        const auto slot = static_cast<size_t>(n);
        // The hint is set again for each card because the info text below switches it to
        // ClearType.
        g->SetTextRenderingHint(TextRenderingHintAntiAlias);
        DrawAlignedText(g, m_names[slot], nameFont, square, StringAlignmentCenter, StringAlignmentCenter,
                        look.name);
        g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        const RectF textBox(square.GetRight() + 5.0f, square.Y, card.Width - 15.0f - f, card.Height - 10.0f);
        DrawAlignedText(g, m_infoTexts[slot] + QStringLiteral("\n") + m_timeTexts[slot], textFont, textBox,
                        StringAlignmentNear, StringAlignmentCenter, look.text);
    }
}
