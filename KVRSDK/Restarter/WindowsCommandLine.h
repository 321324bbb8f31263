// Splitting a parameter text into arguments by the Windows command-line
// rules, so that a caller's quoted values stay whole.
#pragma once

#include <QString>
#include <QStringList>

namespace restarter {

// Blanks and tabs separate arguments outside double quotes; quotes group
// and are removed; 2n backslashes before a quote give n backslashes (and the
// quote groups), 2n+1 give n backslashes and a literal quote; other
// backslashes stand as they are; "" inside quotes is a literal quote.
QStringList SplitWindowsCommandLine(const QString& text);

} // namespace restarter
