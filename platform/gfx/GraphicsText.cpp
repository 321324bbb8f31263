// Graphics: drawing and measuring text. Text is laid out with a Qt font whose
// pixel size matches the font's size on the device, in a coordinate space
// scaled so that its pixels are `worldPerPixel` world units; lines then land
// exactly where GDI+ puts them whatever the page unit.
#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextLayout.h"

#include <cmath>

namespace Gdiplus {

// Carries what drawing and measuring both need. The font has a whole number of pixels as its size,
// and text is laid out in those pixels; worldPerPixel turns a layout length into world units, and
// toDevice takes world units on to the device.
struct Graphics::TextSetup {
    QFont font;
    double worldPerPixel = 1.0;
    QTransform toDevice;
};

namespace {

// Takes world units to layout pixels: with f = 0.5 a box 100 units wide becomes 200 pixels wide. A
// zero size stays zero, so text placed at a point still reaches the layout with an empty box.
QRectF scaledBox(const RectF& r, double f) {
    return QRectF(r.X / f, r.Y / f, r.Width / f, r.Height / f);
}

RectF toRectF(const QRectF& r, double f) {
    return RectF(static_cast<REAL>(r.x() * f), static_cast<REAL>(r.y() * f), static_cast<REAL>(r.width() * f),
                 static_cast<REAL>(r.height() * f));
}

} // namespace

// The em height in world units. A size in UnitWorld is already that; any other unit goes through
// device pixels at the vertical resolution, and dividing by the page factor turns those into world
// units, so 16 pixels at a factor of 2 give 8.
double Graphics::fontEmWorld(const Font& font) const {
    if (font.GetUnit() == UnitWorld)
        return font.GetSize();
    return font.emPixels(m_dpiY) / pageFactor();
}

Graphics::TextSetup Graphics::textSetup(const Font& font) const {
    TextSetup setup;
    setup.toDevice = worldToDevice(Target::Raster);
    const double em = fontEmWorld(font);
    // The square root of the determinant is the mean scale: 2 across and 8 down give 4, and a
    // rotation alone gives 1. A mirroring transform has a negative determinant, hence the absolute
    // value.
    const double deviceScale = std::sqrt(std::abs(setup.toDevice.determinant()));
    // At least one pixel, because the size is a divisor below.
    const int pixels = std::max(1, static_cast<int>(std::lround(em * deviceScale)));
    setup.font = font.qtFont(pixels);
    if (m_state.textHint == TextRenderingHintSingleBitPerPixel ||
        m_state.textHint == TextRenderingHintSingleBitPerPixelGridFit)
        setup.font.setStyleStrategy(QFont::NoAntialias);
    // Dividing by the rounded size cancels the rounding. An em of 10 at scale 1.25 is 12.5 pixels,
    // rounded to 13; each pixel then counts 10/13 units, so the em is still 10 units in the world.
    setup.worldPerPixel = em / pixels;
    return setup;
}

Status Graphics::DrawString(const TextArg& text, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* format, const Brush* brush) {
    if (!font || !brush || font->GetLastStatus() != Ok)
        return InvalidParameter;
    // Has to succeed before m_painter is used below.
    if (!activate())
        return WrongState;
    const StringFormat& fmt = format ? *format : *StringFormat::GenericDefault();
    const TextSetup setup = textSetup(*font);
    const double f = setup.worldPerPixel;
    const QRectF box = scaledBox(layoutRect, f);
    const detail::TextBlock block = detail::layoutText(text.take(length), setup.font, box, fmt);
    if (block.lines.empty())
        return Ok;

    const QTransform scale = QTransform::fromScale(f, f);
    // Qt applies the left factor first: layout pixels to world units, then world units to the
    // device.
    const QTransform textToDevice = scale * setup.toDevice;
    // The part of the device the text may touch, with two spare pixels on each side, cut to the
    // device's bounds.
    const QRectF deviceArea =
        textToDevice.mapRect(block.bounds).adjusted(-2, -2, 2, 2).intersected(deviceBounds());
    QBrush qb = brush->qtBrush(setup.toDevice, deviceArea);
    // The painter will work in layout pixels, so the brush's pattern is taken there too. Without
    // the inverse scale, the painter's transform would stretch a gradient or texture by f a second
    // time.
    qb.setTransform(qb.transform() * scale.inverted());

    m_painter->save();
    m_painter->setTransform(textToDevice);
    // Text placed at a point has an empty box; clipping to it would hide everything.
    if (box.width() > 0 && box.height() > 0 && !fmt.hasFlag(StringFormatFlagsNoClip))
        m_painter->setClipRect(box, Qt::IntersectClip);
    // The coverage path is mapped from world units to layout pixels, the space in which the
    // painter now takes its clip.
    if (const QPainterPath* coverage = brush->coverage())
        m_painter->setClipPath(scale.inverted().map(*coverage), Qt::IntersectClip);
    m_painter->setFont(setup.font);
    // Qt paints glyphs with the pen, so the brush has to travel inside one.
    m_painter->setPen(QPen(qb, 0));
    m_painter->setLayoutDirection(fmt.hasFlag(StringFormatFlagsDirectionRightToLeft) ? Qt::RightToLeft
                                                                                     : Qt::LeftToRight);
    // drawText expects the baseline, while the layout gives the top of the line: a top of 20 with
    // an ascent of 12 draws at 32.
    for (const detail::TextLine& line : block.lines)
        m_painter->drawText(QPointF(line.topLeft.x(), line.topLeft.y() + block.ascent), line.text);
    m_painter->restore();
    return Ok;
}

Status Graphics::DrawString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
    return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

// Uses the same setup and layout as DrawString, so both break lines alike, but needs no painter.
// The bounds are scaled back to world units. The two counts are optional, and on an error no
// output is written.
Status Graphics::measure(const QString& text, const Font* font, const RectF& layoutRect,
                         const StringFormat* format, RectF* boundingBox, INT* codepointsFitted,
                         INT* linesFilled) const {
    if (!font || !boundingBox || font->GetLastStatus() != Ok)
        return InvalidParameter;
    const StringFormat& fmt = format ? *format : *StringFormat::GenericDefault();
    const TextSetup setup = textSetup(*font);
    const double f = setup.worldPerPixel;
    const detail::TextBlock block = detail::layoutText(text, setup.font, scaledBox(layoutRect, f), fmt);
    *boundingBox = toRectF(block.bounds, f);
    if (codepointsFitted)
        *codepointsFitted = block.charsFitted;
    if (linesFilled)
        *linesFilled = block.linesFilled;
    return Ok;
}

Status Graphics::MeasureString(const TextArg& text, INT length, const Font* font, const RectF& layoutRect,
                               const StringFormat* format, RectF* boundingBox, INT* codepointsFitted,
                               INT* linesFilled) const {
    return measure(text.take(length), font, layoutRect, format, boundingBox, codepointsFitted, linesFilled);
}

Status Graphics::MeasureString(const TextArg& text, INT length, const Font* font, const RectF& layoutRect,
                               RectF* boundingBox) const {
    return measure(text.take(length), font, layoutRect, nullptr, boundingBox, nullptr, nullptr);
}

Status Graphics::MeasureString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* boundingBox) const {
    return measure(text.take(length), font, RectF(origin.X, origin.Y, 0, 0), format, boundingBox, nullptr,
                   nullptr);
}

Status Graphics::MeasureString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                               RectF* boundingBox) const {
    return measure(text.take(length), font, RectF(origin.X, origin.Y, 0, 0), nullptr, boundingBox, nullptr,
                   nullptr);
}

Status Graphics::MeasureString(const TextArg& text, INT length, const Font* font, const SizeF& layoutRectSize,
                               const StringFormat* format, SizeF* size, INT* codepointsFitted,
                               INT* linesFilled) const {
    // Checked here because measure only sees the local box. The caller's size is written only on
    // success.
    if (!size)
        return InvalidParameter;
    RectF box;
    const Status status =
        measure(text.take(length), font, RectF(0, 0, layoutRectSize.Width, layoutRectSize.Height), format,
                &box, codepointsFitted, linesFilled);
    if (status == Ok)
        *size = SizeF(box.Width, box.Height);
    return status;
}

} // namespace Gdiplus
