// The command line of Restarter: what to start (/exec), its parameters
// (/param), the process to wait for (/proc) and the time to wait without
// one (/timeout); /guid is accepted and has no effect.
#pragma once

#include <QString>
#include <QStringList>

namespace restarter {

struct RestarterCommand {
    QString exec;  // the program or document to start, with its continuation words
    QString param; // its parameters as one text, with continuation words
    QString proc;  // the decimal id of the process to wait for
    int timeoutMs = 1000;

    bool hasProgram() const { return !exec.isEmpty(); }
};

// Reads the arguments after the program's own path. Keys are matched whole
// without regard to case; the value of /exec and /param is taken verbatim
// and the words after it are appended with a blank until the next key. The
// last argument is read only as the value of the key before it.
RestarterCommand ParseRestarterCommandLine(const QStringList& arguments);

} // namespace restarter
