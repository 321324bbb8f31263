// The help document maker: the source's faults, a small document's PDF page
// count and headings on their pages (through the preview pictures), and the
// program's own guide, which must hold a topic on every page its links name.
#include "tools/helpdoc/HelpDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty text, so callers must notice missing content
// themselves.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString SourceFolder() {
    return QStringLiteral(KVR_SOURCE_DIR);
}

// Counts page objects in the raw bytes, so it relies on their dictionaries being stored
// uncompressed. Returns -1 for a file that cannot be opened, which matches no real count.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so binary streams do not disturb the search.
    const QString text = QString::fromLatin1(file.readAll());
    // The last class keeps out /Type /Pages, the node of the page tree, which would add to the
    // count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(text.count(page));
}

// Heading ink: the dark green of headings in the band below the header.
bool HasHeading(const QImage& page) {
    for (int y = 60; y < 110; ++y)
        for (int x = 56; x < 400; ++x) {
            const QColor c = page.pixelColor(x, y);
            // One such pixel is enough. Black text fails because its green is not above its red,
            // and a white background because its green is 255.
            if (c.green() < 140 && c.green() > c.red() + 20 && c.blue() < 60)
                return true;
        }
    return false;
}

// Each source breaks a rule of the format, and the parser must both refuse it and say why.
TEST(HelpDocument, SourceFaults) {
    struct Case {
        const char* name;
        QString text;
    };
    const QString longParagraph = QString(QStringLiteral("word ")).repeated(3000);
    const Case cases[] = {
        {"no page count", QStringLiteral("title: T\n= 1 A\ntext\n")},
        {"page beyond the count", QStringLiteral("pages: 2\n= 3 A\n")},
        {"pages out of order", QStringLiteral("pages: 5\n= 3 A\n= 2 B\n")},
        {"two topics on one page", QStringLiteral("pages: 5\n= 3 A\n= 3 B\n")},
        {"text before a topic", QStringLiteral("pages: 5\nloose text\n= 1 A\n")},
        {"no page number", QStringLiteral("pages: 5\n= A heading\n")},
        {"bad count", QStringLiteral("pages: many\n")},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so the message of one case cannot pass for that of the next.
        QString error;
        EXPECT_FALSE(helpdoc::ParseSource(c.text, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // A topic too long for its page parses but is refused when written.
    QString error;
    const auto tooLong = helpdoc::ParseSource(QStringLiteral("pages: 1\n= 1 A\n") + longParagraph, &error);
    // Stops the test here, as the result is dereferenced below.
    ASSERT_TRUE(tooLong);
    QTemporaryDir dir;
    EXPECT_FALSE(helpdoc::WritePdf(*tooLong, dir.filePath(QStringLiteral("x.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("page 1")));
}

// Topics stand on pages 1 and 3 of 4, so pages 2 and 4 must exist without a heading.
TEST(HelpDocument, SmallDocumentHasItsPagesAndHeadingsWhereTheSourceSays) {
    QString error;
    const auto document =
        helpdoc::ParseSource(QStringLiteral("title: Small guide\npages: 4\n\n"
                                            "= 1 First\nOne line\nof text.\n\nSecond paragraph.\n"
                                            "= 3 Third\nMore text.\n"),
                             &error);
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_EQ(document->topics.size(), 2u);
    // Lines that follow each other join with a space; an empty line starts a new paragraph.
    EXPECT_EQ(document->topics[0].paragraphs,
              (QStringList{QStringLiteral("One line of text."), QStringLiteral("Second paragraph.")}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("small.pdf"));
    ASSERT_TRUE(helpdoc::WritePdf(*document, pdf, &error)) << error.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 4);
    const std::vector<QImage> pages = helpdoc::RenderPages(*document);
    // Must stop on a wrong count, since the loop indexes four pages.
    ASSERT_EQ(pages.size(), 4u);
    // The index is 0-based, so 0 and 2 are pages 1 and 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(HasHeading(pages[static_cast<size_t>(i)]), i == 0 || i == 2) << "page " << i + 1;
}

// Ties two files together: the page numbers come from the links in the language file, the topics
// from the guide's source.
TEST(HelpDocument, TheGuideHoldsATopicOnEveryPageItsLinksName) {
    QString error;
    const auto guide = helpdoc::ParseSource(
        ReadText(SourceFolder() + QStringLiteral("/resources/Help/Quorvane_EN.txt")), &error);
    ASSERT_TRUE(guide) << error.toStdString();
    const QString texts = ReadText(SourceFolder() + QStringLiteral("/resources/Languages/Quorvane_EN.txt"));
    // The group captures the page number after the file name.
    static const QRegularExpression link(QStringLiteral("/Help/Quorvane_EN\\.pdf (\\d+)"));
    int links = 0;
    for (const QRegularExpressionMatch& m : link.globalMatch(texts)) {
        ++links;
        EXPECT_NE(guide->TopicOn(m.captured(1).toInt()), nullptr) << "page " << m.captured(1).toStdString();
    }
    // Without a lower bound the loop above would pass with no link found, as when the language
    // file is missing or the link format changes.
    EXPECT_GT(links, 20);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("guide.pdf"));
    ASSERT_TRUE(helpdoc::WritePdf(*guide, pdf, &error)) << error.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), guide->pageCount);
    const std::vector<QImage> pages = helpdoc::RenderPages(*guide);
    // Writes three pages to the working directory as pictures; nothing is checked on them. The
    // guide needs at least 5 pages for these indexes.
    for (int page : {1, 2, 5})
        pages[static_cast<size_t>(page - 1)].save(QStringLiteral("guide-page%1.png").arg(page));
}

} // namespace
