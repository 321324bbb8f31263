// The toggle's indicator looks: the two-part status field (style 8), the
// check box (9), the progress strip (10) and the bare picture (12).
#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Controls/ToggleDrawing.h"

#include "KVRSDK/ImageHelpers.h"

#include "platform/gfx/Graphics.h"
#include "platform/gfx/LinearGradientBrush.h"

using namespace Gdiplus;
using namespace toggledraw;

namespace {

REAL f(int v) {
    return static_cast<REAL>(v);
}

// The three background colours top, middle and bottom over the height.
void fillThreeColours(Graphics& g, const Color& top, const Color& middle, const Color& bottom, int width,
                      int height) {
    // The brush's own two end colours are replaced by the three stops, which must run from 0 to 1.
    // With a height of 40 the middle colour sits at y = 20.
    const Color colors[3] = {top, middle, bottom};
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    LinearGradientBrush brush(PointF(0.0f, 0.0f), PointF(0.0f, f(height)), top, bottom);
    brush.SetInterpolationColors(colors, positions, 3);
    g.FillRectangle(&brush, RectF(0.0f, 0.0f, f(width), f(height)));
}

// Smoothing is off so that the one-pixel lines fall on whole pixels, and it is left on afterwards
// whatever the caller had set. The order matters: the light top line covers the shade at the upper
// right inner corner, and the edge drawn last covers the line ends that reach the outer ring. For
// 100 by 20 the edge runs along x = 0 and 99, y = 0 and 19, with the inner lines at x = 1 and 98,
// y = 1 and 18.
void drawSunkenFrame(Graphics& g, int width, int height) {
    g.SetSmoothingMode(SmoothingModeNone);
    Pen shade(Color(203, 197, 192), 1.0f);
    Pen light(Color(255, 255, 255), 1.0f);
    Pen edge(Color(154, 148, 141), 1.0f);
    g.DrawLine(&shade, width - 2, 0, width - 2, height - 2);
    g.DrawLine(&light, 1, height - 2, 1, 1);
    g.DrawLine(&shade, 1, height - 2, width - 2, height - 2);
    g.DrawLine(&light, 1, 1, width - 1, 1);
    g.DrawRectangle(&edge, 0, 0, width - 1, height - 1);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
}

// Measures from a point, not in a box, so no width limit applies. The fraction is dropped to keep
// the layout in whole pixels.
int measuredWidth(const Graphics& g, const QString& text, const Font& font, const StringFormat& format) {
    RectF box;
    g.MeasureString(text, -1, &font, PointF(0.0f, 0.0f), &format, &box);
    return static_cast<int>(box.Width);
}

} // namespace

// Shows one of three contents: the image and text pairs, image 1 with the caption, or the caption
// alone. The pairs need the first alternative image and both alternative texts; if one of these is
// missing, the normal image and text are used. The font is half the height, so SetFontSize has no
// effect here.
void CKVRToggle::DrawStyle8(Graphics& g, int width, int height) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    fillThreeColours(g, m_colors.top, m_colors.middle, m_colors.bottom, width, height);
    drawSunkenFrame(g, width, height);
    Font font(QStringLiteral("Arial"), f(height) / 2.0f, FontStyleBold, UnitPixel);
    StringFormat format;
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetFormatFlags(StringFormatFlagsLineLimit);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    SolidBrush brush(m_colors.text);
    const REAL h = f(height);

    if (m_altImage1 && !m_altText1.isEmpty() && !m_altText2.isEmpty()) {
        constexpr int gap = 3;
        const int w1 = static_cast<int>(m_altImage1->GetWidth());
        // The second image is optional. Without it its width counts as 0 but its gaps stay, so
        // text 2 starts 9 pixels after text 1 ends.
        const int w2 = m_altImage2 ? static_cast<int>(m_altImage2->GetWidth()) : 0;
        const int t1 = measuredWidth(g, m_altText1, font, format);
        const int t2 = measuredWidth(g, m_altText2, font, format);
        // Centres the whole row. With width 300, images of 16 and texts of 60 and 40, x0 is (300 -
        // 132 - 12) / 2 = 78; the parts then start at 78, 97, 163 and 182 and end at 222, which
        // leaves 78 on the right too. A row wider than the field gives a negative x0 and sticks
        // out on both sides.
        const int x0 = (width - w1 - w2 - t1 - t2 - 4 * gap) / 2;
        format.SetAlignment(StringAlignmentNear);
        DrawImageFitted(&g, m_altImage1.get(), f(x0), 0.0f, f(w1), h, FALSE, FALSE, FALSE);
        const int text1 = x0 + w1 + gap;
        g.DrawString(m_altText1, -1, &font, RectF(f(text1), 0.0f, f(text1 + t1), h), &format, &brush);
        if (m_altImage2)
            DrawImageFitted(&g, m_altImage2.get(), f(x0 + w1 + t1 + 3 * gap), 0.0f, f(w2), h, FALSE, FALSE,
                            FALSE);
        const int text2 = x0 + w1 + t1 + 4 * gap + w2;
        g.DrawString(m_altText2, -1, &font, RectF(f(text2), 0.0f, f(text2 + t2), h), &format, &brush);
    } else if (m_image1) {
        const int iw = static_cast<int>(m_image1->GetWidth()), ih = static_cast<int>(m_image1->GetHeight());
        if (m_text.isEmpty()) {
            g.DrawImage(m_image1.get(), (width - iw) / 2, (height - ih) / 2);
        } else {
            // The vertical margin is used on the left as well. A 16 by 16 image in a height of 24
            // gets a margin of 4, and the text starts at 24 - 16 + 16 = 24, one margin after the
            // image.
            const int margin = (height - ih) / 2;
            g.DrawImage(m_image1.get(), margin, margin);
            format.SetAlignment(StringAlignmentNear);
            const int textLeft = height - ih + iw;
            g.DrawString(m_text, -1, &font, RectF(f(textLeft), 0.0f, f(width - (height - ih) - iw), h),
                         &format, &brush);
        }
    } else {
        format.SetAlignment(StringAlignmentCenter);
        g.DrawString(m_text, -1, &font, RectF(0.0f, 0.0f, f(width), h), &format, &brush);
    }
}

void CKVRToggle::DrawStyle9(Graphics& g, int width, int height, bool enabled) {
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const REAL h = f(height);
    // Gradient and fill both reach one pixel past the window on each side, so the brush does not
    // start to repeat at a visible edge. The middle colour is not used.
    LinearGradientBrush background(PointF(-1.0f, -1.0f), PointF(-1.0f, h + 1.0f), m_colors.top,
                                   m_colors.bottom);
    g.FillRectangle(&background, RectF(-1.0f, -1.0f, f(width) + 2.0f, h + 2.0f));

    // A font size below 1 counts as unset. It sets the box as well as the caption: at height 23
    // the side s is 16 and the offset q is 4, while a font size of 12 gives 12 and 3.
    const bool ownSize = static_cast<int>(m_fontSize) == 0;
    const REAL s = ownSize ? h - 7.0f : m_fontSize;
    const REAL q = s / 4.0f;
    Pen black(Color(0, 0, 0), 1.0f);
    Pen grey(Color(128, 128, 128), 1.0f);
    g.DrawRectangle(&black, q, q, s, s);
    g.DrawRectangle(&grey, q + 1.0f, q + 1.0f, s - 2.0f, s - 2.0f);
    if (isChecked()) {
        Pen tick(Color(0, 0, 255), 2.0f);
        // Both strokes end at this point and form the tick. With s = 16 and q = 4 they run from
        // (7, 7) and (17, 7) down to (11, 17).
        const PointF bottom(q + s / 2.0f - 1.0f, q + s - 3.0f);
        g.DrawLine(&tick, PointF(q + 3.0f, q + 3.0f), bottom);
        g.DrawLine(&tick, PointF(q + s - 3.0f, q + 3.0f), bottom);
    }
    if (m_text.isEmpty())
        return;
    Font font(FontFamily::GenericSansSerif(), ownSize ? 0.8f * h : m_fontSize, FontStyleRegular, UnitPixel);
    SolidBrush brush(captionColor(m_colors.text, enabled));
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentNear);
    g.DrawString(m_text, -1, &font, RectF(s + 6.0f, q - 1.0f, f(width) - s - 6.0f, h - q + 1.0f), &format,
                 &brush);
}

void CKVRToggle::DrawStyle10(Graphics& g, int width, int height) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    g.SetSmoothingMode(SmoothingModeNone);
    fillThreeColours(g, m_colors.top, m_colors.middle, m_colors.bottom, width, height);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // 100 is taken apart so that rounding cannot leave the full bar short. At width 250, 40
    // percent gives 2.5 * 40 = 100 pixels. Zero or a negative value draws no bar, and a value
    // above 100 runs past the right edge.
    const REAL bar = m_percent == 100 ? f(width) : f(width) / 100.0f * f(m_percent);
    if (bar > 0.0f) {
        SolidBrush fill(Color(163, 255, 175));
        g.FillRectangle(&fill, RectF(0.0f, 0.0f, bar, f(height)));
    }
    Font font(QStringLiteral("Arial"), f(height) / 1.5f, FontStyleBold, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetFormatFlags(StringFormatFlagsLineLimit);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    SolidBrush brush(m_colors.text);
    // The number follows the caption directly, so a caption needs its own trailing space. The
    // value is shown as stored, even outside 0 to 100.
    g.DrawString(m_text + QString::number(m_percent) + QLatin1Char('%'), -1, &font,
                 RectF(0.0f, 0.0f, f(width), f(height)), &format, &brush);
}

// Only image 1 matters here: check, hover, caption and colours are ignored, and no background is
// painted.
void CKVRToggle::DrawStyle12(Graphics& g, int width, int height) {
    DrawImageFitted(&g, m_image1.get(), 0.0f, 0.0f, f(width), f(height), FALSE, FALSE, FALSE);
}
