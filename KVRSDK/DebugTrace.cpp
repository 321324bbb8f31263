/*
 * Writes trace lines through qDebug, each starting with its file and line; DebugTrace decorates
 * the text and passes it to DebugTraceRaw.
 */
#include "KVRSDK/DebugTrace.h"

#include <QDebug>

void DebugTraceRaw(const char* file, int line, const QString& text) {
    // The text is joined on after both arg calls, so a "%1" inside it stays as it is.
    qDebug().noquote() << QStringLiteral("%1(%2): ").arg(QString::fromUtf8(file)).arg(line) + text;
}

void DebugTrace(const char* file, int line, const QString& text) {
    DebugTraceRaw(file, line,
                  QLatin1String("\t\t") + QString(48, QLatin1Char('=')) + QLatin1Char(' ') + text +
                      QLatin1String("\r\n"));
}
