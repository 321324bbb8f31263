// The SDK's event log: a UTF-16LE text file of time-stamped lines that
// KVR_LOG_INIT starts (moving a log above 10 MiB aside to "<path>.prev") and
// KVR_LOG_EVENT / KVR_LOG_EVENT_FORMAT append to. Every call opens, appends
// and closes the file; a line that cannot be written is lost silently.
#pragma once

#include "platform/format/Format.h"
#include "platform/win/WinDefs.h"

#include <QString>

// A log above this size is moved aside when the log is started.
inline constexpr qint64 kEventLogRotateBytes = 10485760;

// Starts logging to `path`. `flag` is accepted for the callers' sake and has
// no effect: the log always starts with the bare byte-order mark.
void KVR_LOG_INIT(const QString& path, BOOL flag);

// The kinds of KVR_LOG_EVENT_FORMAT.
enum KvrLogKind { KVR_LOG_MESSAGE = 0, KVR_LOG_ERROR = 1 };

// The entry writers behind the two macros-like functions below, taking the
// message already formatted.
void KvrLogAppendEvent(const QString& message);
void KvrLogAppendEventFormat(const QString& category, int kind, const QString& message);
bool KvrLogIsInitialized();
// The path given to KVR_LOG_INIT; empty before.
QString KvrLogFilePath();

// Appends "<time>:\t<message>\r\n"; the message is the printf-style format
// applied to the arguments through the type-checked formatter.
template <typename... Args> void KVR_LOG_EVENT(const QString& format, const Args&... args) {
    if (!KvrLogIsInitialized())
        return KvrLogAppendEvent(QString());
    KvrLogAppendEvent(platform::format::Sprintf(format, args...));
}

// Appends "<time>\t[<kind>]\t[<category>]\t<message>\r\n", kind 0 written
// "Message", 1 "Error", any other as an empty text.
template <typename... Args>
void KVR_LOG_EVENT_FORMAT(const QString& category, int kind, const QString& format, const Args&... args) {
    if (!KvrLogIsInitialized())
        return KvrLogAppendEventFormat(category, kind, QString());
    KvrLogAppendEventFormat(category, kind, platform::format::Sprintf(format, args...));
}
