/*
 * Scans the text once, building the current argument and handing it over at each unquoted blank or
 * tab and at the end.
 */
#include "KVRSDK/Restarter/WindowsCommandLine.h"

namespace restarter {

QStringList SplitWindowsCommandLine(const QString& text) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        // Set before quotes are examined, so a bare "" still yields an empty argument, while
        // repeated blanks yield none.
        inArgument = true;
        if (c == '\\') {
            qsizetype run = 0;
            while (i + run < text.size() && text[i + run] == '\\')
                ++run;
            const bool beforeQuote = i + run < text.size() && text[i + run] == '"';
            current += QString(beforeQuote ? run / 2 : run, '\\');
            // Leaves i on the last backslash, so the loop's own step reaches the quote. Three
            // backslashes and a quote give one backslash and a literal quote, which the extra step
            // below consumes.
            i += run - 1;
            if (beforeQuote && run % 2 == 1) {
                current += '"';
                ++i;
            }
        } else if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else {
            current += c;
        }
    }
    // An unclosed quote simply runs to the end of the text.
    if (inArgument)
        arguments.append(current);
    return arguments;
}

} // namespace restarter
