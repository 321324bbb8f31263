// Turns a language text authored as UTF-8 (key=value lines, "//" and ";"
// comments, empty lines) into the key-file format the programs read: plain
// UTF-16LE with the marker 0xFEFF and CR LF after every line. Malformed
// lines stop the build with the file name and line number.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "langconv: %s\n", qPrintable(message));
    return 1;
}

bool IsComment(const QString& line) {
    return line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char(';'));
}

// Low byte first whatever the machine's own byte order: U+20AC goes out as AC 20. A character
// beyond U+FFFF is two QChars in a QString, so it becomes a surrogate pair of four bytes.
void AppendUtf16(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: langconv <source.txt> <target key file>"));
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(args[1]));
    const QByteArray bytes = source.readAll();
    const QString text = QString::fromUtf8(bytes);
    // Decoding replaces malformed sequences with U+FFFD instead of failing, so only the round trip
    // back to the same bytes reveals them.
    if (text.toUtf8() != bytes)
        return Fail(QStringLiteral("%1 is not valid UTF-8").arg(args[1]));

    QByteArray out;
    AppendUtf16(out, QString(QChar(0xFEFF)));
    QSet<QString> keys;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Takes off one CR, so sources with LF or CR LF endings both pass; a CR still left in the
        // line is refused below.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || IsComment(line))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString where = QStringLiteral("%1:%2").arg(args[1]).arg(i + 1);
        // indexOf gives -1 without an equals sign and 0 for an empty key; both end here.
        if (equals <= 0 || line.contains(QLatin1Char('\r')))
            return Fail(where + QStringLiteral(": not a key=value line"));
        const QString key = line.left(equals);
        if (keys.contains(key))
            return Fail(where + QStringLiteral(": the key %1 is given twice").arg(key));
        // For "a=" equals is 1 and the size 2, so the text is empty.
        if (equals + 1 == line.size())
            return Fail(where + QStringLiteral(": the key %1 has no text").arg(key));
        keys.insert(key);
        // The line goes out whole, so later equals signs stay part of the text and spaces around
        // the key are kept.
        AppendUtf16(out, line + QLatin1String("\r\n"));
    }

    // Opened only after every line has passed, so a malformed source leaves an existing target as
    // it was; commit then replaces it in one step.
    QSaveFile target(args[2]);
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !target.commit())
        return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}
