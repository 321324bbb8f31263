/*
 * Turns a help source text into a document of topics tied to page numbers, and paints that
 * document as a PDF or as one image per page. ParseSource() checks the text and stops at the first
 * fault, so the painting code can count on rising page numbers within the page count. Both outputs
 * go through PaintPage(), which keeps their layout the same. They differ in how they treat a topic
 * that is too long: WritePdf() fails, RenderPages() carries on.
 */
#include "tools/helpdoc/HelpDocument.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace helpdoc {

namespace {

constexpr int kMargin = 56;
constexpr int kHeaderHeight = 28;
constexpr int kFooterHeight = 28;
const QColor kAccent(96, 192, 0);
const QColor kTextColour(32, 32, 32);

QString Fault(int line, const QString& what) {
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// Matches only at the start of the line and with the exact case; *value is left alone when there
// is no match.
bool ReadHeader(const QString& line, const QString& name, QString* value) {
    const QString prefix = name + QLatin1Char(':');
    if (!line.startsWith(prefix))
        return false;
    *value = line.mid(prefix.size()).trimmed();
    return true;
}

QFont FontOf(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels follows the painter's own units, so the lines break alike in the images and
    // in the PDF whatever the resolution of the device.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PaintFrame(QPainter& p, const Document& document, int page) {
    p.setPen(QColor(110, 110, 110));
    p.setFont(FontOf(10, false));
    p.drawText(QRect(kMargin, kMargin / 2, kPageWidth - 2 * kMargin, kHeaderHeight),
               Qt::AlignLeft | Qt::AlignVCenter, document.title);
    p.setPen(QPen(kAccent, 1.5));
    p.drawLine(kMargin, kMargin / 2 + kHeaderHeight, kPageWidth - kMargin, kMargin / 2 + kHeaderHeight);
    p.setPen(QColor(110, 110, 110));
    p.drawText(
        QRect(kMargin, kPageHeight - kMargin / 2 - kFooterHeight, kPageWidth - 2 * kMargin, kFooterHeight),
        Qt::AlignHCenter | Qt::AlignVCenter, QString::number(page));
}

// Paints the topic from the top of the body; false when it runs past the
// body's bottom.
bool PaintTopic(QPainter& p, const Topic& topic) {
    const int width = kPageWidth - 2 * kMargin;
    const int bottom = kPageHeight - kMargin / 2 - kFooterHeight;
    // The header band runs from 28 to 56, where the accent line is drawn; the body starts 24 below
    // it, at 80.
    int y = kMargin / 2 + kHeaderHeight + 24;
    p.setPen(kAccent.darker(160));
    p.setFont(FontOf(22, true));
    QRect box = p.boundingRect(QRect(kMargin, y, width, bottom - y), Qt::TextWordWrap, topic.heading);
    p.drawText(box, Qt::TextWordWrap, topic.heading);
    y = box.bottom() + 18;
    p.setPen(kTextColour);
    p.setFont(FontOf(12, false));
    for (const QString& paragraph : topic.paragraphs) {
        // The tall rectangle leaves room for the whole paragraph, so box.bottom() tells where it
        // would end, even beyond the page.
        box = p.boundingRect(QRect(kMargin, y, width, 10000), Qt::TextWordWrap, paragraph);
        // Checked before painting: an overlong paragraph is left out completely, while the ones
        // before it are already on the page.
        if (box.bottom() > bottom)
            return false;
        p.drawText(box, Qt::TextWordWrap, paragraph);
        y = box.bottom() + 10;
    }
    return true;
}

} // namespace

// Gives null for a page without a topic. The pointer leads into topics and is good only while that
// list stays unchanged.
const Topic* Document::TopicOn(int page) const {
    for (const Topic& topic : topics)
        if (topic.page == page)
            return &topic;
    return nullptr;
}

std::optional<Document> ParseSource(const QString& text, QString* error) {
    Document document;
    QString paragraph;
    // Hands the collected lines to the latest topic. It has to run at a blank line, before a new
    // topic is added and once after the last line, or the text would be lost or end up under the
    // wrong heading.
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty() && !document.topics.empty())
            document.topics.back().paragraphs << paragraph;
        paragraph.clear();
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    // "= 3 First steps" gives page 3 and the heading "First steps".
    static const QRegularExpression topicLine(QStringLiteral("^=\\s*(\\d+)\\s+(.+)$"));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return that Windows line ends leave behind after the
        // split.
        const QString line = lines[i].trimmed();
        const int number = i + 1;
        QString value;
        if (ReadHeader(line, QStringLiteral("title"), &value)) {
            document.title = value;
        } else if (ReadHeader(line, QStringLiteral("pages"), &value)) {
            bool ok = false;
            document.pageCount = value.toInt(&ok);
            if (!ok || document.pageCount < 1) {
                *error = Fault(number, QStringLiteral("the page count is not a positive number"));
                return std::nullopt;
            }
        } else if (line.startsWith(QLatin1Char('='))) {
            endParagraph();
            const QRegularExpressionMatch match = topicLine.match(line);
            // A line that does not match, or a number too large for an int, gives 0 and is refused
            // by the range check below.
            const int page = match.hasMatch() ? match.captured(1).toInt() : 0;
            // Pages must rise strictly: after a topic on page 3 another 3 is a fault and 4 is
            // fine. So a page has at most one topic, which lets TopicOn() stop at the first match.
            if (page < 1 || page > document.pageCount ||
                (!document.topics.empty() && page <= document.topics.back().page)) {
                *error =
                    Fault(number, QStringLiteral("a topic needs a page after the previous one, within the "
                                                 "page count (and the count before it)"));
                return std::nullopt;
            }
            document.topics.push_back({page, match.captured(2).trimmed(), {}});
        } else if (line.isEmpty()) {
            endParagraph();
        } else if (document.topics.empty()) {
            *error = Fault(number, QStringLiteral("text before the first topic"));
            return std::nullopt;
        } else {
            // Lines of a paragraph are joined with one space, so the line breaks of the source do
            // not show on the page.
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    endParagraph();
    if (document.pageCount < 1) {
        *error = QStringLiteral("no page count");
        return std::nullopt;
    }
    return document;
}

// A page without a topic gets its header and number and counts as a success.
bool PaintPage(QPainter& painter, const Document& document, int page) {
    PaintFrame(painter, document, page);
    const Topic* topic = document.TopicOn(page);
    return !topic || PaintTopic(painter, *topic);
}

bool WritePdf(const Document& document, const QString& path, QString* error) {
    QPdfWriter writer(path);
    // At 72 dots an inch one painter unit is one point, so the layout's pixel measures hold for
    // the PDF as they are.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("helpdoc"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    for (int page = 1; page <= document.pageCount; ++page) {
        // The writer begins on its first page; asking for a new one there would leave an empty
        // sheet in front.
        if (page > 1)
            writer.newPage();
        if (!PaintPage(painter, document, page)) {
            painter.end();
            *error = QStringLiteral("the topic of page %1 does not fit its page").arg(page);
            return false;
        }
    }
    return painter.end();
}

std::vector<QImage> RenderPages(const Document& document) {
    std::vector<QImage> pages;
    for (int page = 1; page <= document.pageCount; ++page) {
        QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The result is not used: for a topic that is too long the image shows the paragraphs that
        // fitted.
        PaintPage(painter, document, page);
        painter.end();
        pages.push_back(image);
    }
    return pages;
}

} // namespace helpdoc
