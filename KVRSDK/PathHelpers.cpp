#include "KVRSDK/PathHelpers.h"

namespace {

QString WithForwardSlashes(const QString& path) {
    QString converted = path;
    converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return converted;
}

} // namespace

QString ReplaceExtension(const QString& path, const QString& ext) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return path.left(dot + 1) + ext;
}

QString GetFileNameFromPath(const QString& path) {
    const QString converted = WithForwardSlashes(path);
    const qsizetype slash = converted.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? converted.mid(slash + 1) : converted;
}

QString GetFolderFromPath(const QString& path) {
    const QString converted = WithForwardSlashes(path);
    const qsizetype slash = converted.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? converted.left(slash) : converted;
}

QString GetLastPathPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? path.mid(slash + 1) : path;
}

int ParseNumberAfterColon(const QString& text) {
    // The last ':' lies above position 0 exactly when some ':' does.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return -1;
    const QString rest = text.mid(colon + 1).trimmed();
    if (rest.isEmpty())
        return -1;
    // A decimal reading that stops at the first non-digit, as the C library
    // does: no digits read as 0.
    qsizetype i = 0;
    const bool negative = rest[0] == QLatin1Char('-');
    if (negative || rest[0] == QLatin1Char('+'))
        ++i;
    long long value = 0;
    for (; i < rest.size() && rest[i] >= QLatin1Char('0') && rest[i] <= QLatin1Char('9'); ++i) {
        if (value <= 255)
            value = value * 10 + (rest[i].unicode() - '0');
    }
    if (negative && value != 0)
        return -1;
    return value > 255 ? -1 : static_cast<int>(value);
}

BOOL EqualNoCaseAnsi(const QString& a, const QString& b) {
    // Every character is lower-cased as it stands instead of going through
    // an 8-bit code page first: a character that the code page cannot hold
    // would become '?' there, and two different names in another script
    // ("Анна", "Иван") would then compare equal.
    return a.toLower() == b.toLower() ? TRUE : FALSE;
}
