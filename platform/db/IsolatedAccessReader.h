// Reads every user table of an Access database in a child process (the
// program kvrdbread beside the program), with a limit on its memory and its
// time. The database comes from outside (a legacy package) and the library
// that parses it can crash or hang on a damaged file; a reader that crashes,
// runs out of memory or out of time only makes the read fail.
#pragma once

#include "platform/db/TableSetCodec.h"

#include <QString>

namespace platform::db {

class IsolatedAccessReader {
public:
    // Longest time the reader may take, on the wall clock.
    static constexpr int kDefaultTimeoutMs = 60 * 1000;

    // readerProgram: the path of kvrdbread; empty for the one in the
    // running program's folder.
    explicit IsolatedAccessReader(QString readerProgram = QString(), int timeoutMs = kDefaultTimeoutMs);

    // Every user table of the database; false (with lastError() set) when
    // the file is no readable database or the reader failed.
    bool read(const QString& path, std::vector<NamedTable>* tables);
    QString lastError() const { return m_error; }

    static QString DefaultReaderProgram();

private:
    QString m_program;
    int m_timeoutMs;
    QString m_error;
};

} // namespace platform::db
