/*
 * Runs the reader program as a child process and turns the output file it leaves in a temporary
 * folder into tables. The steps of read() depend on each other: start, bounded wait, exit check,
 * size check, decode. A step that fails sets m_error and returns false, and the caller's list,
 * emptied at the start, stays empty.
 */
#include "platform/db/IsolatedAccessReader.h"

#include "platform/process/Process.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace platform::db {

namespace {

// Largest output taken from the reader.
constexpr qint64 kMaxOutputBytes = qint64(1) << 30;

} // namespace

QString IsolatedAccessReader::DefaultReaderProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kvrdbread");
}

IsolatedAccessReader::IsolatedAccessReader(QString readerProgram, int timeoutMs)
    : m_program(readerProgram.isEmpty() ? DefaultReaderProgram() : std::move(readerProgram)),
      m_timeoutMs(timeoutMs) {}

bool IsolatedAccessReader::read(const QString& path, std::vector<NamedTable>* tables) {
    tables->clear();
    m_error.clear();
    // The folder goes away with this object on every return, so the tables must be fully decoded
    // into memory before read() ends.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString output = folder.filePath(QStringLiteral("tables"));
    const qint64 pid = process::Start(m_program, {path, output}, {QString(), true});
    if (pid < 0) {
        m_error = QStringLiteral("cannot start %1").arg(m_program);
        return false;
    }
    process::WaitResult result = process::Wait(pid, m_timeoutMs);
    if (result.status == process::WaitResult::TimedOut) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        process::Wait(pid, -1);
        m_error = QStringLiteral("the database reader took too long: %1").arg(path);
        return false;
    }
    // Covers a child that did not exit normally as well as its exit codes 1 and 2; the message is
    // the same for all.
    if (result.status != process::WaitResult::Exited || result.code != 0) {
        m_error = QStringLiteral("damaged or no Access database: %1").arg(path);
        return false;
    }
    QFile file(output);
    // The size is checked before readAll() so that an oversized file is never loaded; exactly 1
    // GiB still passes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxOutputBytes) {
        m_error = QStringLiteral("the database reader gave no tables: %1").arg(path);
        return false;
    }
    auto decoded = DecodeTables(file.readAll());
    if (!decoded) {
        m_error = QStringLiteral("the database reader gave damaged tables: %1").arg(path);
        return false;
    }
    *tables = std::move(*decoded);
    return true;
}

} // namespace platform::db
