// The trainer's command line: "<programme> <language>" starts the live
// exercise, "<programme> <language> <name> <date> <target>" (and more,
// ignored) the export into a video file.
#pragma once

#include <QString>
#include <QStringList>

namespace vuruva {

struct VuruvaCommandLine {
    enum class Mode { Invalid, Live, Export };
    Mode mode = Mode::Invalid;
    int programme = 0;
    QString languageCode;
    // Export mode only.
    QString name;
    QString dateText;
    QString targetPath;
};

// The words after the program's name. 2 words: live; 5 or more: export;
// any other count: Invalid (the program ends at once).
VuruvaCommandLine ParseVuruvaCommandLine(const QStringList& words);

// A decimal number as the C library's atoi reads it: leading blanks, an
// optional sign and the digits that follow; 0 without digits. A number
// beyond the 32-bit range gives the nearest end of the range.
int LeadingInteger(const QString& word);

} // namespace vuruva
