/*
 * Keeps one process-wide log path and turns each entry into a separate open, append and close of
 * that file. Starting the log stores the path, moves an oversized file aside, puts the byte-order
 * mark into a new or empty file and then appends a separator line. The entry writers take a copy
 * of the path under the mutex and do their file work after releasing it. While the path is empty,
 * an entry ends as a debug message.
 */
#include "KVRSDK/EventLog.h"

#include "KVRSDK/FileHelpers.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <mutex>

namespace {

// Written by KVR_LOG_INIT, read by every logging thread; guarded so that a
// late start on one thread does not race a line written on another.
std::mutex g_pathMutex;
QString g_logFilePath;

QString logPath() {
    std::lock_guard guard(g_pathMutex);
    return g_logFilePath;
}

// The current local time in the C library's date-and-time form ("%c") of the
// current locale.
QString currentTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // strftime answers 0 when the text does not fit, and the buffer's content is then undefined;
    // passing the length on turns that case into an empty time.
    const size_t length = std::strftime(text, sizeof text, "%c", &local);
    return QString::fromLocal8Bit(text, static_cast<qsizetype>(length));
}

// The low byte of each unit goes first, to match the FF FE mark at the start of the file: U+20AC
// becomes AC 20. A character outside the basic plane is two units and takes four bytes.
QByteArray utf16le(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar unit : text) {
        bytes.append(static_cast<char>(unit.unicode() & 0xFF));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

void appendToLog(const QString& path, const QString& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // the entry is lost, as documented
    file.write(utf16le(line));
}

QString kindText(int kind) {
    switch (kind) {
    case KVR_LOG_MESSAGE:
        return QStringLiteral("Message");
    case KVR_LOG_ERROR:
        return QStringLiteral("Error");
    default:
        return QString();
    }
}

// Moves a log above the size limit to "<path>.prev", replacing an older one.
void rotateIfTooLarge(const QString& path) {
    const QFileInfo info(path);
    // A log of exactly 10485760 bytes stays; one byte more moves it.
    if (!info.isFile() || info.size() <= kEventLogRotateBytes)
        return;
    const QString previous = path + QStringLiteral(".prev");
    // The older copy goes first so that the move finds its target free; one earlier log is kept at
    // most.
    DeleteFileOrFolder(previous);
    MoveFileOrFolder(path, previous);
}

} // namespace

void KVR_LOG_INIT(const QString& path, BOOL /*flag*/) {
    {
        std::lock_guard guard(g_pathMutex);
        g_logFilePath = path;
    }
    if (path.isEmpty())
        return;
    rotateIfTooLarge(path);
    const QFileInfo info(path);
    // This runs after the rotation, so a log just moved aside counts as missing here and its
    // successor gets a mark. A log with content is continued without a second mark in its middle.
    if (!info.exists() || info.size() == 0) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("\xFF\xFE", 2);
    }
    const QString rule(91, QLatin1Char('='));
    appendToLog(path, QStringLiteral("\r\n") + rule + QStringLiteral("\r\n\r\n"));
}

bool KvrLogIsInitialized() {
    return !logPath().isEmpty();
}

QString KvrLogFilePath() {
    return logPath();
}

void KvrLogAppendEvent(const QString& message) {
    const QString path = logPath();
    if (path.isEmpty()) {
        qDebug().noquote() << "KVR_LOG_EVENT not initialized. Call KVR_LOG_INIT() before using it.\r\n";
        return;
    }
    appendToLog(path, currentTimeText() + QStringLiteral(":\t") + message + QStringLiteral("\r\n"));
}

void KvrLogAppendEventFormat(const QString& category, int kind, const QString& message) {
    const QString path = logPath();
    if (path.isEmpty()) {
        qDebug().noquote()
            << "KVR_LOG_EVENT_FORMAT not initialized. Call KVR_LOG_INIT() before using it.\r\n";
        return;
    }
    appendToLog(path, currentTimeText() + QStringLiteral("\t[") + kindText(kind) + QStringLiteral("]\t[") +
                          category + QStringLiteral("]\t") + message + QStringLiteral("\r\n"));
}
