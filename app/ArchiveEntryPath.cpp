/*
 * Checks an entry name piece by piece while building the path, and stops at the first piece it
 * refuses. The target is then left unwritten.
 */
#include "app/ArchiveEntryPath.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool isSafeComponent(const QString& component) {
    return !component.isEmpty() && component != QLatin1String(".") && component != QLatin1String("..") &&
           !component.contains(QChar(u'\0')) && !component.contains(QLatin1Char(':'));
}

} // namespace

bool ResolveEntryPath(const QString& rootFolder, QString name, bool allowRoot, QString* target) {
    if (name.isEmpty()) {
        *target = rootFolder;
        // The target is set even when the result is false, so callers must go by the return value.
        return allowRoot;
    }
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Empty pieces are kept, so a leading, doubled or trailing separator leads to refusal.
    const QStringList components = name.split(separators);
    QString path = rootFolder;
    for (const QString& component : components) {
        if (!isSafeComponent(component))
            return false;
        path += QLatin1Char('/') + component;
        // Tested after each join, so a link in a parent folder is found before anything beneath
        // it.
        if (QFileInfo(path).isSymLink())
            return false;
    }
    *target = path;
    return true;
}
