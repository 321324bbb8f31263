// Starting other programs: always with an argument vector through
// posix_spawn, never through a shell, so no argument can change what runs.
// Also waiting for a started program, telling whether a process is alive,
// and opening a document or link with the desktop's default application.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::process {

struct StartOptions {
    QString workingFolder; // empty: the caller's own
    bool hidden = false;   // no terminal: input, output and errors go to /dev/null
};

// Starts `program` (a path, or a name searched on $PATH) with the arguments
// as they stand. The process id, or -1 when the program could not be
// started. The caller waits for it with Wait; a program started with
// StartDetached needs no waiting.
qint64 Start(const QString& program, const QStringList& arguments, const StartOptions& options = {});

// Starts a program whose end nobody waits for; it is reaped in passing so it
// leaves no zombie behind. True when it started.
bool StartDetached(const QString& program, const QStringList& arguments, const StartOptions& options = {});

struct WaitResult {
    enum Status { Exited, Signalled, TimedOut, Failed };
    Status status = Failed;
    int code = -1; // the exit code, or the signal number
};

// Waits up to `timeoutMs` milliseconds (negative: without limit) for a
// program started with Start to end.
WaitResult Wait(qint64 pid, int timeoutMs);

// Whether a process with this id runs (any process, not only our own
// children); a process that has ended but not been reaped counts as ended.
bool IsAlive(qint64 pid);

qint64 CurrentProcessId();

// The full path of a program found on $PATH (or the path itself when it
// holds a '/' and is executable); empty when there is none.
QString FindProgram(const QString& name);

// Opens a document or URL with xdg-open, the target as one argument. True
// when xdg-open started.
bool OpenDocument(const QString& target);

} // namespace platform::process
