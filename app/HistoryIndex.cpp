/*
 * Keeps record paths in a key file under consecutive number keys. Both writers load the index, set
 * keys and return the result of Close. Each walk over the keys ends at the first missing number,
 * so the numbering must have no gaps.
 */
#include "app/HistoryIndex.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/StartupGlobals.h"

namespace {

constexpr unsigned kSaveTries = 3;
constexpr DWORD kSavePauseMs = 1000;
// The patient folder's eight digits, a separator and the 14-digit stamp.
constexpr int kStampedNameLength = 23;

QString key(unsigned number) {
    return QString::number(number);
}

} // namespace

QString HistoryIndexPath() {
    return g_dataFolder + QStringLiteral("/patient.profile");
}

QString HistoryIndexValue(const QString& recordPath) {
    const qsizetype dot = recordPath.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    // With the last point at index 40 the value starts at 17. A shorter path is taken from its
    // beginning.
    return recordPath.mid(std::max<qsizetype>(0, dot - kStampedNameLength))
        .replace(QLatin1Char('/'), QLatin1Char('\\'));
}

BOOL AddToHistoryIndex(const QString& recordPath) {
    CKVRKeyFile index;
    index.Load(HistoryIndexPath(), 1, 0);
    unsigned number = 1;
    for (QString value; index.Get(key(number), value);)
        number++;
    const QString value = HistoryIndexValue(recordPath);
    if (!value.isEmpty())
        index.Set(key(number), value, CKVRKeyFile::kScrambledMarker);
    return index.Close(kSaveTries, kSavePauseMs);
}

BOOL RewriteHistoryIndex(const CHistoryList& list) {
    CKVRKeyFile index;
    index.Load(HistoryIndexPath(), 1, 0);
    QString value;
    // If five keys exist and the list has three items, keys 1 to 5 are emptied and 1 to 3 filled,
    // so 4 and 5 keep no old path.
    for (unsigned number = 1; index.Get(key(number), value); number++)
        if (!value.isEmpty())
            index.Set(key(number), QString(), CKVRKeyFile::kScrambledMarker);
    unsigned number = 1;
    for (auto item = list.rbegin(); item != list.rend(); ++item, ++number) {
        const QString& path = (*item)->pszPath;
        const QString stored = HistoryIndexValue(path);
        index.Set(key(number), stored.isEmpty() ? path : stored, CKVRKeyFile::kScrambledMarker);
    }
    return index.Close(kSaveTries, kSavePauseMs);
}
