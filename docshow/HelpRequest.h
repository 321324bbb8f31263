// The command line of docshow: a PDF path (which may hold blanks and is not
// quoted), one blank and a page number.
#pragma once

#include <QString>
#include <optional>

namespace docshow {

struct HelpRequest {
    QString path;
    int page = 0;
};

// Splits the raw command line at its last blank after trailing white space
// is removed; the page is read as atoi reads it (no digits: 0). Empty when
// the text is empty or has no blank after its first character.
std::optional<HelpRequest> ParseHelpCommandLine(const QString& commandLine);

// Whether the path names an existing file or folder; a path of 260
// characters or more counts as not existing, as it did for the reader.
bool HelpDocumentExists(const QString& path);

} // namespace docshow
