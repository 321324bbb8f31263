// The toggle's button looks (styles 0 to 7) and the helpers all looks share.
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

// Caption format of the Arial looks: vertically centred on one line limit,
// cut with an ellipsis.
void setArialFormat(StringFormat& format, int alignment) {
    // The number is cast without a check, so it must be a StringAlignment value: 0 near, 1 centre,
    // 2 far.
    format.SetAlignment(static_cast<StringAlignment>(alignment));
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetFormatFlags(StringFormatFlagsLineLimit);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
}

// Arial bold at the toggle's font size, 12 pixels when none is set.
REAL arialSize(float fontSize) {
    // Only an exact 0 means unset here, whereas drawSansCaption also treats fractions below 1 as
    // unset.
    return fontSize == 0.0f ? 12.0f : fontSize;
}

} // namespace

// Picks the look from the style number alone. Styles 8, 10 and 12 are not given the enabled state,
// so they look the same when disabled. Style 11 shares the code of style 4 and, while neither
// hovered nor pressed, shows image 1 on the plain background.
void CKVRToggle::paintLook(Graphics& g, int width, int height, bool enabled) {
    switch (m_style) {
    case 1:
        DrawStyle1(g, width, height, enabled);
        break;
    case 2:
        DrawStyle2(g, width, height, enabled);
        break;
    case 3:
        DrawStyle3(g, width, height, enabled);
        break;
    case 4:
    case 11:
        DrawStyle4(g, width, height, enabled);
        break;
    case 5:
        DrawStyle5(g, width, height, enabled);
        break;
    case 6:
        DrawStyle6(g, width, height, enabled);
        break;
    case 7:
        DrawStyle7(g, width, height, enabled);
        break;
    case 8:
        DrawStyle8(g, width, height);
        break;
    case 9:
        DrawStyle9(g, width, height, enabled);
        break;
    case 10:
        DrawStyle10(g, width, height);
        break;
    case 12:
        DrawStyle12(g, width, height);
        break;
    case 13:
        break; // invisible
    default:
        DrawDefault(g, width, height, enabled);
        break;
    }
}

void CKVRToggle::drawPlainBackground(Graphics& g, int width, int height) const {
    FillPlainBackground(g, m_colors.top, m_colors.middle, m_colors.bottom, width, height);
}

// The pressed colours win over the hover colours. Callers ask for this frame only while m_hover is
// set, so when the cursor leaves during a press and the timer clears m_hover, the plain background
// returns although m_pressed is still true.
void CKVRToggle::drawHoverFrame(Graphics& g, int width, int height) const {
    const Color* source = m_pressed ? m_colors.pressed : m_colors.hover;
    FillHoverFrame(g, Stops{{source[0], source[1], source[2], source[3]}}, m_colors.borderOuter,
                   m_colors.borderInner, width, height);
}

Color CKVRToggle::captionColor(const Color& color, bool enabled) const {
    return enabled ? color : GreyOf(color);
}

// Styles 1, 2 and 7: text colour 2 while lit (hovered or pressed); a disabled
// toggle shows the grey of the normal text colour, lit or not.
Color CKVRToggle::buttonCaptionColor(bool lit, bool enabled) const {
    if (!enabled)
        return GreyOf(m_colors.text);
    return lit ? m_colors.text2 : m_colors.text;
}

// The height is passed apart from the box because it sets the default size: a height of 25 gives
// 20 pixels. A font size below 1 is cut to 0 and counts as unset.
void CKVRToggle::drawSansCaption(Graphics& g, const RectF& box, int height, bool enabled) const {
    const REAL size = static_cast<int>(m_fontSize) == 0 ? 0.8f * f(height) : m_fontSize;
    Font font(FontFamily::GenericSansSerif(), size, FontStyleRegular, UnitPixel);
    SolidBrush brush(captionColor(m_colors.text, enabled));
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    g.DrawString(m_text, -1, &font, box, &format, &brush);
}

// Hover and press change only the background, and the checked state only the image. A disabled
// toggle keeps the plain background even if m_hover is set.
void CKVRToggle::DrawDefault(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    if (m_hover && enabled)
        drawHoverFrame(g, width, height);
    else
        drawPlainBackground(g, width, height);
    // There is no fallback between the images: a checked toggle without image 2 shows no picture.
    // Owners with a single picture must set it as both images.
    if (Image* image = isChecked() ? m_image2.get() : m_image1.get()) {
        g.SetInterpolationMode(InterpolationModeBicubic);
        if (enabled)
            DrawImageFitted(&g, image, 0.0f, 0.0f, f(width), f(height), FALSE, FALSE, FALSE);
        else
            DrawImageGrey(g, image, SqueezeImage(width, height, image));
    }
    // The box starts at y = 1 but keeps the full height, which puts the caption one pixel lower
    // than centred.
    if (!m_text.isEmpty())
        drawSansCaption(g, RectF(0.0f, 1.0f, f(width), f(height)), height, enabled);
}

// The background stays plain in every state. Hover or press switches the image and the caption
// colour, a press also moves both down, and the checked state does not show.
void CKVRToggle::DrawStyle1(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    drawPlainBackground(g, width, height);
    const bool lit = m_hover || m_pressed;
    Image* image = lit ? m_image2.get() : m_image1.get();
    SolidBrush brush(buttonCaptionColor(lit, enabled));
    // The press effect: image and caption are drawn one pixel lower, but not on a disabled toggle.
    const REAL offset = m_pressed && enabled ? 1.0f : 0.0f;
    Font font(QStringLiteral("Arial"), arialSize(m_fontSize), FontStyleBold, UnitPixel);
    StringFormat format;
    const REAL w = f(width), h = f(height);
    if (image && m_text.isEmpty()) {
        DrawImageFitted(&g, image, 0.0f, offset, w, h + offset, FALSE, FALSE, FALSE);
    } else if (image) {
        // The text position depends on the rectangle really drawn, so the image must come first.
        // An image drawn 48 pixels wide puts the caption at 5 + 48 + 5 = 58.
        const RectF drawn = DrawImageFitted(&g, image, 5.0f, offset, w, h + offset, TRUE, FALSE, FALSE);
        setArialFormat(format, StringAlignmentNear);
        g.DrawString(m_text, -1, &font,
                     RectF(5.0f + drawn.Width + 5.0f, offset, w - drawn.Width - 5.0f, h + offset), &format,
                     &brush);
    } else {
        setArialFormat(format, StringAlignmentCenter);
        g.DrawString(m_text, -1, &font, RectF(0.0f, offset, w, h), &format, &brush);
    }
}

// Styles 2 and 7: an image box at the left, the caption beside it.
namespace {

struct SideBoxes {
    RectF image;
    RectF text;
};

// RectF takes a width and a height, so the right and bottom edges are turned into sizes. For 200
// by 30 the image box is 24 by 26 at (2, 2) and the text box 166 by 26 at (34, 2), which leaves 8
// pixels between them and ends the text at the right edge.
SideBoxes sideBoxes(int width, int height) {
    // (left, top, right, bottom) = (2, 2, H - 4, H - 2) and (H + 4, 2, W, H - 2).
    return SideBoxes{RectF(2.0f, 2.0f, f(height - 6), f(height - 4)),
                     RectF(f(height + 4), 2.0f, f(width - height - 4), f(height - 4))};
}

} // namespace

// Image 2 stands for hovered or pressed here, not for checked. The side boxes are used only when
// there are both an image and a caption; either one alone gets the whole window.
void CKVRToggle::DrawStyle2(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    if (m_hover && enabled)
        drawHoverFrame(g, width, height);
    else
        drawPlainBackground(g, width, height);
    const bool lit = m_hover || m_pressed;
    Image* image = lit ? m_image2.get() : m_image1.get();
    SolidBrush brush(buttonCaptionColor(lit, enabled));
    Font font(QStringLiteral("Arial"), arialSize(m_fontSize), FontStyleBold, UnitPixel);
    StringFormat format;
    const SideBoxes boxes = sideBoxes(width, height);
    if (image && m_text.isEmpty()) {
        DrawImageFitted(&g, image, 0.0f, 0.0f, f(width), f(height), FALSE, FALSE, FALSE);
    } else if (image) {
        DrawImageFitted(&g, image, boxes.image.X, boxes.image.Y, boxes.image.Width, boxes.image.Height, FALSE,
                        FALSE, FALSE);
        setArialFormat(format, StringAlignmentNear);
        g.DrawString(m_text, -1, &font, boxes.text, &format, &brush);
    } else {
        setArialFormat(format, StringAlignmentCenter);
        g.DrawString(m_text, -1, &font, RectF(0.0f, 0.0f, f(width), f(height)), &format, &brush);
    }
}

// Laid out like style 2, but the image follows the checked state and is drawn grey when disabled.
// Hover and press show in the background and the caption colour.
void CKVRToggle::DrawStyle7(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    if (m_hover && enabled)
        drawHoverFrame(g, width, height);
    else
        drawPlainBackground(g, width, height);
    Image* image = isChecked() ? m_image2.get() : m_image1.get();
    SolidBrush brush(buttonCaptionColor(m_hover || m_pressed, enabled));
    Font font(QStringLiteral("Arial"), arialSize(m_fontSize), FontStyleBold, UnitPixel);
    StringFormat format;
    const SideBoxes boxes = sideBoxes(width, height);
    // Uses image without testing it, so it may be called only in the branches where image is not
    // null.
    auto drawImage = [&](const RectF& box) {
        const RectF fit = FitImage(box, image);
        if (enabled)
            g.DrawImage(image, fit);
        else
            DrawImageGrey(g, image, fit);
    };
    if (image && m_text.isEmpty()) {
        drawImage(RectF(0.0f, 0.0f, f(width), f(height)));
    } else if (image) {
        drawImage(boxes.image);
        setArialFormat(format, StringAlignmentNear);
        g.DrawString(m_text, -1, &font, boxes.text, &format, &brush);
    } else {
        setArialFormat(format, StringAlignmentCenter);
        g.DrawString(m_text, -1, &font, RectF(0.0f, 0.0f, f(width), f(height)), &format, &brush);
    }
}

// Hover shows only as the tint on the image, as the background stays plain. Without a tint the
// toggle does not react to the mouse until the release flips the check.
void CKVRToggle::DrawStyle3(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    drawPlainBackground(g, width, height);
    if (Image* image = isChecked() ? m_image2.get() : m_image1.get()) {
        g.SetInterpolationMode(InterpolationModeBicubic);
        const RectF dest = Truncated(FitImage(RectF(0.0f, 0.0f, f(width), f(height)), image));
        // The tint needs an enabled, hovered toggle and a colour set by SetColorOverride. A press
        // does not end it, unlike in style 4.
        if (enabled && m_hover && m_hoverTint)
            DrawImageThrough(g, image, dest, SilhouetteMatrix(*m_hoverTint));
        else if (enabled)
            g.DrawImage(image, dest);
        else
            DrawImageGrey(g, image, dest);
    }
    if (!m_text.isEmpty())
        drawSansCaption(g, RectF(0.0f, 1.0f, f(width), f(height)), height, enabled);
}

void CKVRToggle::DrawStyle4(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    // The hover background is one flat colour over the whole window. If none is set, the normal
    // gradient stays during hover.
    if (m_hover && m_hoverBackground)
        g.Clear(*m_hoverBackground);
    else
        drawPlainBackground(g, width, height);
    // A press wins over hover. Hover without image 3 keeps image 1, but a press without image 2
    // leaves no image, and then the caption takes the whole window until the release.
    Image* image = m_pressed ? m_image2.get() : (m_hover && m_image3) ? m_image3.get() : m_image1.get();
    Font font(QStringLiteral("Arial"), arialSize(m_fontSize), m_fontStyle, UnitPixel);
    StringFormat format;
    setArialFormat(format, m_textAlign);
    SolidBrush brush(captionColor(m_colors.text, enabled));
    const REAL w = f(width), h = f(height);
    if (!image) {
        g.DrawString(m_text, -1, &font, RectF(0.0f, 0.0f, w, h), &format, &brush);
        return;
    }
    g.SetInterpolationMode(InterpolationModeBicubic);
    RectF fit = FitImage(RectF(0.0f, 0.0f, w, h), image);
    REAL textOffset = fit.Width;
    if (!m_text.isEmpty()) {
        // With a caption, the image moves to the left edge or to the middle of a square as wide as
        // the window is high. For a window of 120 by 30 and a fitted width of 20, centring gives X
        // = 5 and text from 30 to 120; otherwise X = 0 and the text runs from 20 to 120. Without a
        // caption the position from FitImage stays.
        fit.X = m_imageCentred ? (h - fit.Width) / 2.0f : 0.0f;
        if (m_imageCentred)
            textOffset = h;
    }
    auto drawText = [&] {
        g.DrawString(m_text, -1, &font, RectF(textOffset, 0.0f, w - textOffset, h), &format, &brush);
    };
    // The drawing order depends on the state: an enabled caption lies under the image where the
    // two overlap, a disabled one on top of it.
    if (enabled)
        drawText();
    const RectF dest = Truncated(fit);
    // A press drops the tint, so image 2 appears in its own colours.
    if (enabled && m_hover && !m_pressed && m_hoverTint)
        DrawImageThrough(g, image, dest, SilhouetteMatrix(*m_hoverTint));
    else
        g.DrawImage(image, dest);
    if (!enabled)
        drawText();
}

void CKVRToggle::DrawStyle5(Graphics& g, int width, int height, bool enabled) {
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // The middle colour is doubled to match the four stops of the hover and pressed sets. Both
    // halves then meet in the same colour, so the plain background has no step.
    const Color plain[4] = {m_colors.top, m_colors.middle, m_colors.middle, m_colors.bottom};
    const bool lit = m_hover && enabled;
    const Color* stops = plain;
    // Hovered and pressed takes the pressed colours, hovered and checked the hover colours, and
    // checked without hover the pressed colours again. In the other cases the plain colours stay,
    // so hovering an unchecked toggle adds only the border. A disabled toggle counts as not
    // hovered.
    if (lit && m_pressed)
        stops = m_colors.pressed;
    else if (lit && isChecked())
        stops = m_colors.hover;
    else if (!lit && isChecked())
        stops = m_colors.pressed;
    // Two stops at 0.5 let the colour jump in the middle: at height 40 the upper half ends in
    // stops[1] and the lower half starts with stops[2] at y = 20.
    const REAL positions[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    const REAL w = f(width), h = f(height);
    if (lit) {
        LinearGradientBrush brush(PointF(0.0f, 0.0f), PointF(0.0f, h), stops[0], stops[3]);
        brush.SetInterpolationColors(stops, positions, 4);
        g.FillRectangle(&brush, RectF(0.0f, 0.0f, w, h));
        DrawHoverBorder(g, m_colors.borderOuter, m_colors.borderInner, width, height);
    } else {
        // Without the border the gradient runs one pixel past the window on each side, which keeps
        // the brush's repeat out of sight at the edges.
        LinearGradientBrush brush(PointF(-1.0f, -1.0f), PointF(-1.0f, h + 1.0f), stops[0], stops[3]);
        brush.SetInterpolationColors(stops, positions, 4);
        g.FillRectangle(&brush, RectF(-1.0f, -1.0f, w + 2.0f, h + 2.0f));
    }
    if (Image* image = isChecked() ? m_image2.get() : m_image1.get()) {
        const int iw = static_cast<int>(image->GetWidth()), ih = static_cast<int>(image->GetHeight());
        // The image keeps its pixel size and is centred on whole pixels: 16 in a width of 101
        // gives 85 / 2 = 42. A larger image gets a negative position and is cut at the window's
        // edges.
        const RectF dest(f((width - iw) / 2), f((height - ih) / 2), f(iw), f(ih));
        if (enabled)
            g.DrawImage(image, dest);
        else
            DrawImageGrey(g, image, dest);
    }
    if (!m_text.isEmpty())
        drawSansCaption(g, RectF(0.0f, 0.0f, w, h), height, enabled);
}

// Neither hover nor press shows in this look. Only the checked state, through the image, and the
// enabled state change it.
void CKVRToggle::DrawStyle6(Graphics& g, int width, int height, bool enabled) {
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    drawPlainBackground(g, width, height);
    if (Image* image = isChecked() ? m_image2.get() : m_image1.get()) {
        const RectF dest = SqueezeImage(width, height, image);
        if (enabled)
            g.DrawImage(image, dest);
        else
            DrawImageGrey(g, image, dest);
    }
    if (!m_text.isEmpty())
        drawSansCaption(g, RectF(0.0f, 1.0f, f(width), f(height)), height, enabled);
}
