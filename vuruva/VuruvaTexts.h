// The trainer's seven language texts: built in, replaced by those of the
// language file "Languages/Vuruva_<code>.lang" when it loads.
#pragma once

#include <QString>

namespace vuruva {

struct VuruvaTexts {
    QString inhalation = QStringLiteral("Inhalation");
    QString exhalation = QStringLiteral("Exhalation");
    QString completed = QStringLiteral("Completed:");
    QString estimated = QStringLiteral("Estimated:");
    QString elapsed = QStringLiteral("Elapsed:");
    QString cancel = QStringLiteral("Cancel");
    QString title = QStringLiteral("Vovoze"); // the window title; export: also the dialog's
};

// The language file of a code inside `workingFolder`'s Languages folder,
// its name matched without regard to case; empty when the code is not a
// safe one (KVRSDK/LanguageCode.h) or no such file exists.
QString FindVuruvaLanguageFile(const QString& workingFolder, const QString& code);

// Texts from the language file of `code`, keys matched without regard to
// case; the title from IDS_TITLEEXPORT in export mode, else
// IDS_TITLEREALTIME. A text the file lacks, and every text when no file
// loads, keeps its built-in value.
VuruvaTexts LoadVuruvaTexts(const QString& workingFolder, const QString& code, bool exportMode);

} // namespace vuruva
