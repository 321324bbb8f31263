/*
 * Makes random names and uses them to create subfolders, falling back on a clock-based name when
 * no UUID is available.
 */
#include "KVRSDK/GuidString.h"

#include "KVRSDK/FileHelpers.h"

#include <QDir>
#include <QUuid>

#include <chrono>

namespace {

// The name used when no GUID can be made: the counter's low and high 32 bits
// in hexadecimal.
QString counterName() {
    const auto ticks = static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The halves are not padded: a counter of 0x1234567890 gives "{3456789012}".
    return QStringLiteral("{%1%2}")
        .arg(static_cast<quint32>(ticks & 0xFFFFFFFFu), 0, 16)
        .arg(static_cast<quint32>(ticks >> 32), 0, 16);
}

} // namespace

QString CreateGuidString() {
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return QString();
    return uuid.toString(QUuid::WithBraces).toLower();
}

QString CreateUniqueSubfolder(const QString& base) {
    QString folder = base;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString name;
    do {
        name = CreateGuidString();
        if (name.isEmpty())
            name = counterName();
    } while (FileExists(folder + name));
    // mkdir fails if the name was taken since the check, so a folder made by someone else is never
    // returned as new. It creates one level only, so the base must already exist.
    if (!QDir().mkdir(folder + name))
        return QString();
    return name;
}
