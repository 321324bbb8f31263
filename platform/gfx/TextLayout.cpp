/*
 * Lays text out in one run through layoutText: hotkey markers are dropped, the rest is split at
 * line feeds, each paragraph is wrapped by QTextLayout, and the box height then decides how many
 * of the resulting lines show. Only those lines are trimmed and aligned, so trimming has no effect
 * on where lines break. The helpers share no state beyond the Measurer, whose font and metrics
 * serve wrapping and measuring alike.
 */
#include "platform/gfx/TextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Gdiplus::detail {

namespace {

const QString kEllipsis = QString(QChar(0x2026));

struct Paragraph {
    QString text;
    int start; // offset in the whole text, for the count of characters fitted
};

// Both offsets count from the start of the whole text, not of the paragraph; `end` is one past the
// last unit.
struct RawLine {
    QString text;
    int start;
    int end;
};

class Measurer {
public:
    explicit Measurer(const QFont& font) : m_metrics(font), m_font(font) {}
    double advance(const QString& s) const { return m_metrics.horizontalAdvance(s); }
    const QFont& font() const { return m_font; }
    const QFontMetricsF& metrics() const { return m_metrics; }

private:
    QFontMetricsF m_metrics;
    QFont m_font;
};

// Removes the '&' markers of hotkey prefixes ("&&" stands for '&').
QString stripHotkeys(const QString& text) {
    // The unit after a marker is copied without being tested, so "&File" gives "File" and "A&&B"
    // gives "A&B"; a lone '&' at the very end stays.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out.append(text[i]);
    }
    return out;
}

std::vector<Paragraph> splitParagraphs(const QString& text) {
    std::vector<Paragraph> out;
    int start = 0;
    // Runs one step past the last unit to close the final paragraph: "a\r\nb" gives "a" at 0 and
    // "b" at 3, and a text ending in a line feed gets an empty last paragraph.
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == QLatin1Char('\n')) {
            QString part = text.mid(start, i - start);
            part.remove(QLatin1Char('\r'));
            out.push_back({part, start});
            start = i + 1;
        }
    }
    return out;
}

QString withoutTrailingSpaces(const QString& s) {
    int n = static_cast<int>(s.size());
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

// Keeps surrogate pairs whole when cutting after `n` code units.
int safeCut(const QString& s, int n) {
    // For "a" followed by a surrogate pair (3 units), a cut at 2 would split the pair and moves
    // back to 1.
    if (n > 0 && n < s.size() && s[n - 1].isHighSurrogate())
        --n;
    return n;
}

bool isWordEnd(const QString& s, int n) {
    // The size is tested first, as there is no s[n] to look at when n is the whole length.
    return n == s.size() || (n > 0 && s[n].isSpace());
}

// The longest prefix length (at a word end when `words` is set) for which
// `fits` holds; fits must be monotonic in the length.
template <typename Fits> int longestPrefix(const QString& s, bool words, Fits fits) {
    int low = 0;
    int high = static_cast<int>(s.size());
    while (low < high) {
        // Rounds up so that `low = mid` always makes progress; with low 3 and high 4, rounding
        // down would give 3 again and loop forever.
        const int mid = (low + high + 1) / 2;
        if (fits(safeCut(s, mid)))
            low = mid;
        else
            high = mid - 1;
    }
    low = safeCut(s, low);
    // Walks back to the nearest word end: if 8 units of "hello world" fit, the cut goes to 5. When
    // the first word alone is too long there is no such end, and the cut by character stands.
    if (words) {
        int n = low;
        while (n > 0 && !isWordEnd(s, n))
            --n;
        if (n > 0)
            return n;
    }
    return low;
}

QString trimmed(const Measurer& m, const QString& text, double avail, StringTrimming trimming,
                bool moreFollows) {
    // A line that fits still goes on to the switch when hidden lines follow it, because the
    // ellipsis modes then mark the cut; the character and word modes return it as it is.
    const bool fitsWhole = m.advance(text) <= avail;
    if (fitsWhole && !moreFollows)
        return text;
    switch (trimming) {
    case StringTrimmingNone:
        return text;
    case StringTrimmingCharacter:
    case StringTrimmingWord: {
        if (fitsWhole)
            return text;
        const int n = longestPrefix(text, trimming == StringTrimmingWord,
                                    [&](int k) { return m.advance(text.left(k)) <= avail; });
        return text.left(n);
    }
    case StringTrimmingEllipsisCharacter:
    case StringTrimmingEllipsisWord: {
        // The ellipsis is measured together with the prefix, less its trailing spaces, since that
        // is the string returned below.
        const int n = longestPrefix(text, trimming == StringTrimmingEllipsisWord, [&](int k) {
            return m.advance(withoutTrailingSpaces(text.left(k)) + kEllipsis) <= avail;
        });
        // A result of 0 can also mean that just the ellipsis fits, so its own width decides
        // between it and nothing.
        if (n == 0 && m.advance(kEllipsis) > avail)
            return QString();
        return withoutTrailingSpaces(text.left(n)) + kEllipsis;
    }
    case StringTrimmingEllipsisPath: {
        // The last separator of either kind starts the tail, which is kept while the head shrinks:
        // "C:\docs\a.txt" may become "C:\d…\a.txt".
        const int sep = static_cast<int>(
            std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/'))));
        if (sep < 0)
            return trimmed(m, text, avail, StringTrimmingEllipsisCharacter, moreFollows);
        const QString head = text.left(sep);
        const QString tail = text.mid(sep);
        const int n = longestPrefix(
            head, false, [&](int k) { return m.advance(head.left(k) + kEllipsis + tail) <= avail; });
        // Even the ellipsis and file name are too wide, so that string is cut by character from
        // its end.
        if (n == 0 && m.advance(kEllipsis + tail) > avail)
            return trimmed(m, kEllipsis + tail, avail, StringTrimmingCharacter, false);
        return head.left(n) + kEllipsis + tail;
    }
    }
    return text;
}

std::vector<RawLine> breakParagraph(const Measurer& m, const Paragraph& p, double avail, bool wrap) {
    // An empty paragraph still yields one line, which keeps blank lines in the block.
    if (!wrap || p.text.isEmpty())
        return {{p.text, p.start, p.start + static_cast<int>(p.text.size())}};
    QTextLayout layout(p.text, m.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<RawLine> out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what makes Qt break the line, so it must come before textStart and
        // textLength are read.
        line.setLineWidth(avail);
        const int start = line.textStart();
        out.push_back(
            {p.text.mid(start, line.textLength()), p.start + start, p.start + start + line.textLength()});
    }
    layout.endLayout();
    return out;
}

// The offset is negative when `size` exceeds `space`: with space 0 and size 40, centre gives -20
// and far -40, which places the text around or before an anchor point.
double alignedOffset(StringAlignment align, double space, double size) {
    switch (align) {
    case StringAlignmentCenter:
        return (space - size) / 2.0;
    case StringAlignmentFar:
        return space - size;
    case StringAlignmentNear:
        break;
    }
    return 0.0;
}

StringAlignment mirrored(StringAlignment align) {
    if (align == StringAlignmentNear)
        return StringAlignmentFar;
    if (align == StringAlignmentFar)
        return StringAlignmentNear;
    return align;
}

} // namespace

TextBlock layoutText(const QString& rawText, const QFont& font, const QRectF& box,
                     const StringFormat& format) {
    const Measurer m(font);
    if (rawText.isEmpty()) {
        TextBlock empty;
        empty.bounds = QRectF(box.topLeft(), QSizeF(0, 0));
        return empty;
    }
    const QString text = format.GetHotkeyPrefix() == HotkeyPrefixNone ? rawText : stripHotkeys(rawText);
    // A 12 pixel font gets 2 pixels on either side. The font must have its size set in pixels, as
    // pixelSize() answers -1 for one set in points.
    const double pad = format.typographic() ? 0.0 : font.pixelSize() / 6.0;
    const bool boundedWidth = box.width() > 0.0;
    const bool boundedHeight = box.height() > 0.0;
    // The huge value for an unbounded width serves only the comparisons in trimmed; wrapping is
    // off in that case, so QTextLayout does not see it.
    const double avail =
        boundedWidth ? std::max(0.0, box.width() - 2.0 * pad) : std::numeric_limits<double>::max();
    const bool wrap = boundedWidth && !format.hasFlag(StringFormatFlagsNoWrap);
    const double lineHeight = m.metrics().lineSpacing();

    std::vector<RawLine> raw;
    for (const Paragraph& p : splitParagraphs(text)) {
        const std::vector<RawLine> lines = breakParagraph(m, p, avail, wrap);
        raw.insert(raw.end(), lines.begin(), lines.end());
    }

    size_t visible = raw.size();
    if (boundedHeight) {
        // With a height of 50 and lines of 20, fit is 2.5: 2 full lines, or 3 counting the partial
        // one. The small tolerance keeps rounding noise around a whole number from losing or
        // adding a line.
        const double fit = box.height() / lineHeight;
        const size_t full = static_cast<size_t>(std::floor(fit + 1e-6));
        const size_t partial = static_cast<size_t>(std::ceil(fit - 1e-6));
        // Without the line limit at least one line shows, however low the box; with it the count
        // can be 0.
        visible = std::min(raw.size(),
                           format.hasFlag(StringFormatFlagsLineLimit) ? full : std::max<size_t>(partial, 1));
    }

    TextBlock block;
    block.ascent = m.metrics().ascent();
    const StringAlignment hAlign = format.hasFlag(StringFormatFlagsDirectionRightToLeft)
                                       ? mirrored(format.GetAlignment())
                                       : format.GetAlignment();
    const bool keepTrailing = format.hasFlag(StringFormatFlagsMeasureTrailingSpaces);
    // Counts the visible lines only, so vertical alignment ignores the hidden ones.
    const double blockHeight = lineHeight * static_cast<double>(visible);
    const double top =
        box.y() + (boundedHeight ? alignedOffset(format.GetLineAlignment(), box.height(), blockHeight)
                                 : alignedOffset(format.GetLineAlignment(), 0.0, blockHeight));
    double maxWidth = 0.0;
    for (size_t i = 0; i < visible; ++i) {
        // True for the last visible line alone, and only if lines were left out below it.
        const bool moreFollows = i + 1 == visible && visible < raw.size();
        QString lineText = keepTrailing ? raw[i].text : withoutTrailingSpaces(raw[i].text);
        if (boundedWidth || moreFollows)
            lineText = trimmed(m, lineText, avail, format.GetTrimming(), moreFollows);
        TextLine line;
        line.width = m.advance(lineText);
        line.text = lineText;
        const double x = boundedWidth ? box.x() + pad + alignedOffset(hAlign, avail, line.width)
                                      : box.x() + alignedOffset(hAlign, 0.0, line.width + 2.0 * pad) + pad;
        line.topLeft = QPointF(x, top + lineHeight * static_cast<double>(i));
        maxWidth = std::max(maxWidth, line.width);
        block.lines.push_back(line);
    }
    // The test for 0 is needed because `visible - 1` would wrap around to a huge index.
    block.charsFitted = visible == 0 ? 0 : raw[visible - 1].end;
    block.linesFilled = static_cast<int>(visible);
    const double width = maxWidth + 2.0 * pad;
    // Aligns the padded width in the full box, which agrees with the line positions above: (100 -
    // 44) / 2 = 28, and the text starts 2 further in at 30.
    const double left = boundedWidth ? box.x() + alignedOffset(hAlign, box.width(), width)
                                     : box.x() + alignedOffset(hAlign, 0.0, width);
    block.bounds = QRectF(left, top, visible == 0 ? 0.0 : width, blockHeight);
    return block;
}

} // namespace Gdiplus::detail
