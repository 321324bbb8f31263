// Help documents made by the build: a UTF-8 source of topics, each fixed to
// its page, laid out as a PDF (and, for a preview, the same pages as
// pictures). The source:
//
//   title: <the document's title, in every page's header>
//   pages: <the number of pages>
//   = <page> <heading>
//   <paragraph lines; a blank line ends a paragraph>
//
// Topics come in ascending page order, one per page; a page without a topic
// shows only its header and number. A topic that does not fit its page is an
// error, so the pages the program's links name never move.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPainter;

namespace helpdoc {

struct Topic {
    int page = 0;
    QString heading;
    QStringList paragraphs;
};

struct Document {
    QString title;
    int pageCount = 0;
    std::vector<Topic> topics;
    // The topic of a page, null when it has none.
    const Topic* TopicOn(int page) const;
};

// Empty with a message naming the line on a fault.
std::optional<Document> ParseSource(const QString& text, QString* error);

// The page in points (A4, 72 per inch).
constexpr int kPageWidth = 595;
constexpr int kPageHeight = 842;

// Paints page `page` (from 1) on a painter whose device is a page of
// kPageWidth × kPageHeight units; false when the topic does not fit.
bool PaintPage(QPainter& painter, const Document& document, int page);

// Writes the PDF; false with a message when a topic does not fit or the
// file cannot be written.
bool WritePdf(const Document& document, const QString& path, QString* error);

// The pages as pictures of kPageWidth × kPageHeight pixels.
std::vector<QImage> RenderPages(const Document& document);

} // namespace helpdoc
