/*
 * Lays the texts of a language file over the built-in ones. LoadVuruvaTexts starts from a default
 * VuruvaTexts, gets the path from FindVuruvaLanguageFile and passes each key to FindKey, which
 * writes only on a match. A failure on the way therefore leaves the built-in text standing.
 */
#include "vuruva/VuruvaTexts.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/LanguageCode.h"
#include "platform/shell/FileFind.h"

#include <utility>
#include <vector>

namespace vuruva {

namespace {

// The value of the first pair whose key equals `key` without regard to case.
bool FindKey(const CKVRKeyFile& file, const QString& key, QString& value) {
    POSITION position = 0;
    while (const CKVRKeyPair* pair = file.GetNextPair(position)) {
        if (pair->key.compare(key, Qt::CaseInsensitive) == 0) {
            value = pair->value;
            return true;
        }
        // Zero is also where the search starts, so going on would begin again at the first pair.
        // The test follows the comparison so that the last pair is still looked at.
        if (position == 0)
            break;
    }
    return false;
}

} // namespace

QString FindVuruvaLanguageFile(const QString& workingFolder, const QString& code) {
    // The code becomes part of a path pattern, so it is checked before the pattern is built.
    if (!IsSafeLanguageCode(code))
        return QString();
    const QString pattern =
        workingFolder + QStringLiteral("/Languages/Vuruva_") + code + QStringLiteral(".lang");
    // A folder whose name matches is passed over; the first file found wins.
    for (const platform::shell::FoundEntry& entry : platform::shell::FindFiles(pattern)) {
        if (!entry.isFolder)
            return entry.path;
    }
    return QString();
}

VuruvaTexts LoadVuruvaTexts(const QString& workingFolder, const QString& code, bool exportMode) {
    VuruvaTexts texts;
    const QString path = FindVuruvaLanguageFile(workingFolder, code);
    if (path.isEmpty())
        return texts;
    CKVRKeyFile file;
    file.SetEscapeMode(TRUE);
    if (file.Load(path, 1, 0)) {
        const std::vector<std::pair<QString, QString*>> keys = {
            {QStringLiteral("IDS_INHALATION"), &texts.inhalation},
            {QStringLiteral("IDS_EXHALATION"), &texts.exhalation},
            {QStringLiteral("IDS_COMPLETED"), &texts.completed},
            {QStringLiteral("IDS_ESTIMATED"), &texts.estimated},
            {QStringLiteral("IDS_ELAPSED"), &texts.elapsed},
            {QStringLiteral("IDS_CANCEL"), &texts.cancel},
            {exportMode ? QStringLiteral("IDS_TITLEEXPORT") : QStringLiteral("IDS_TITLEREALTIME"),
             &texts.title},
        };
        for (const auto& [key, text] : keys)
            FindKey(file, key, *text);
    }
    file.Close(1, 0);
    return texts;
}

} // namespace vuruva
