// helpdoc: makes a help document (PDF) from its UTF-8 source for the
// program folder; with --preview <folder> it also writes every page as
// page<N>.png there.
#include "tools/helpdoc/HelpDocument.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "helpdoc: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && !(args.size() == 5 && args[3] == QStringLiteral("--preview")))
        return Fail(QStringLiteral("usage: helpdoc <source.txt> <target.pdf> [--preview <folder>]"));
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(args[1]));
    QString error;
    const std::optional<helpdoc::Document> document =
        helpdoc::ParseSource(QString::fromUtf8(source.readAll()), &error);
    if (!document)
        return Fail(args[1] + QStringLiteral(": ") + error);
    // Written beside the target and renamed into place.
    const QString partial = args[2] + QStringLiteral(".part");
    if (!helpdoc::WritePdf(*document, partial, &error)) {
        QFile::remove(partial);
        return Fail(error);
    }
    QFile::remove(args[2]);
    if (!QFile::rename(partial, args[2]))
        return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    if (args.size() == 5) {
        QDir().mkpath(args[4]);
        const std::vector<QImage> pages = helpdoc::RenderPages(*document);
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i].save(QStringLiteral("%1/page%2.png").arg(args[4]).arg(i + 1));
    }
    return 0;
}
