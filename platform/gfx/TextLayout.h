// The line layout behind DrawString and MeasureString: breaking text into
// lines that fit the box, trimming what does not fit (by character, by word,
// with an ellipsis, or keeping the end of a path) and placing the lines by
// the format's alignments. Works in the pixels of the font it is given.
#pragma once

#include "platform/gfx/StringFormat.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

namespace Gdiplus::detail {

struct TextLine {
    QString text;
    QPointF topLeft;
    double width = 0.0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    // The laid-out text with its padding, as MeasureString reports it.
    QRectF bounds;
    double ascent = 0.0;
    int charsFitted = 0;
    int linesFilled = 0;
};

// Lays `text` out in `box` (a width or height of 0 leaves that direction
// unbounded; the box's corner is then the anchor the alignments refer to).
TextBlock layoutText(const QString& text, const QFont& font, const QRectF& box, const StringFormat& format);

} // namespace Gdiplus::detail
