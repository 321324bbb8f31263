/*
 * Chooses the interface language, loads its texts by numeric ID and offers the list of languages.
 * LoadLanguage takes the file name from the registry or the list file and hands it to
 * LoadLanguageFile. The central state is m_texts: at first it maps an ID to its string name, and
 * ApplyTexts turns those names into texts, so anything that looks up by name must run before that.
 * SelectLanguage stores a choice but loads no texts; they change with the next LoadLanguage.
 */
#include "KVRSDK/KVRMLString.h"

#include "KVRSDK/DebugTrace.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/KVRString.h"

#include <QSet>

namespace {

const QString kLanguageCodeKey = QStringLiteral("LANG_SHORT_NAME");
const QString kCurrentFileValue = QStringLiteral("CurrLangFileName");
constexpr int kMaxListEntries = 100;

QString ProductSection() {
    return QString::fromLatin1(kProductSection);
}

QString ListKey(const char* kind, int entry) {
    // The number is padded to two digits: entry 1 of "filename" is lang_filename_01, and entry 100
    // takes three digits.
    return QStringLiteral("lang_%1_%2").arg(QLatin1String(kind)).arg(entry, 2, 10, QLatin1Char('0'));
}

// One entry of the language list file.
struct ListEntry {
    QString fullName;
    QString code;
    QString fileName;
    // The loops over the list take the first incomplete entry as its end, so a gap in the
    // numbering hides the entries after it.
    bool complete() const { return !fullName.isEmpty() && !code.isEmpty() && !fileName.isEmpty(); }
};

ListEntry ReadEntry(const CKVRKeyFile& list, int entry) {
    ListEntry e;
    list.Get(ListKey("fullname", entry), e.fullName);
    list.Get(ListKey("shortname", entry), e.code);
    list.Get(ListKey("filename", entry), e.fileName);
    return e;
}

void Trace(const QString& text) {
    DebugTrace(__FILE__, __LINE__, text);
}

bool SwitchOn(const CKVRKeyFile& file, const char* key) {
    QString value;
    file.Get(QString::fromLatin1(key), value);
    // Only the exact lower-case word switches a module on; "True", "1" or a missing key leave it
    // off.
    return value == QLatin1String("true");
}

} // namespace

// Names from the registry and the list file are appended to the Languages folder, so parts that
// would lead to another folder are refused.
bool CKVRMLString::IsBareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString CKVRMLString::CommonFileName(const QString& languageFile) {
    // The part from the last underscore on is kept: "Lang_EN.txt" gives "_Common_EN.txt", and
    // "EN.txt" without an underscore gives "_CommonEN.txt".
    const qsizetype underscore = languageFile.lastIndexOf(QLatin1Char('_'));
    return QLatin1String("_Common") + (underscore >= 0 ? languageFile.mid(underscore) : languageFile);
}

QString CKVRMLString::LanguageFolder() const {
    return m_programFolder + QLatin1String("/Languages");
}

QString CKVRMLString::ListFilePath() const {
    return LanguageFolder() + QLatin1Char('/') + m_listFileName;
}

QString CKVRMLString::CurrentFileNameFromRegistry() const {
    const QString name = RegReadString(kCurrentFileValue, ProductSection());
    return IsBareFileName(name) ? name : QString();
}

BOOL CKVRMLString::LoadLanguage(const QString& programFolder) {
    m_programFolder = programFolder;
    RegisterStringNames();

    QString fileName = CurrentFileNameFromRegistry();
    // A stored name beginning with "Lang" is treated like a missing one and replaced by the first
    // list entry, which is also stored. If that entry gives no usable name, the stored one is
    // still tried.
    if (fileName.isEmpty() || fileName.startsWith(QLatin1String("Lang"))) {
        CKVRKeyFile list;
        QString first;
        list.SetEscapeMode(TRUE)->ReadKey(ListKey("filename", 1), &first, ListFilePath());
        if (IsBareFileName(first)) {
            fileName = first;
            RegWriteString(kCurrentFileValue, fileName, ProductSection());
        }
    }
    if (LoadLanguageFile(fileName))
        return TRUE;

    // The named file cannot be used: fall back, once, to the first listed
    // language whose file can be read.
    bool listLoaded = false;
    const QString fallback = FirstReadableListedFile(listLoaded);
    // A second attempt is possible because LoadLanguageFile fails only before it changes m_texts,
    // which still holds the names.
    if (!fallback.isEmpty() && LoadLanguageFile(fallback))
        return TRUE;
    if (!listLoaded)
        DebugTraceRaw(__FILE__, __LINE__,
                      QString(QLatin1String("\r\n")).repeated(4) + QLatin1String("\t\t") +
                          QString(48, QLatin1Char('=')) +
                          QStringLiteral(" Can not open language file '%1'!").arg(fileName) +
                          QString(QLatin1String("\r\n")).repeated(5));
    // The map still holds string names here. Clearing it makes GetString return empty texts
    // instead of showing identifiers.
    m_texts.clear();
    return FALSE;
}

QString CKVRMLString::FirstReadableListedFile(bool& listLoaded) {
    CKVRKeyFile list;
    listLoaded = list.SetEscapeMode(TRUE)->Load(ListFilePath(), 1, 0);
    if (!listLoaded)
        return QString();
    for (int entry = 1; entry < kMaxListEntries; ++entry) {
        QString fileName;
        // The first missing or empty name ends the search, whereas a name with a path in it is
        // only skipped.
        if (!list.Get(ListKey("filename", entry), fileName) || fileName.isEmpty())
            break;
        if (!IsBareFileName(fileName))
            continue;
        CKVRKeyFile probe;
        QString code;
        // A file counts as readable when it has the language code key, even with an empty value.
        if (probe.SetEscapeMode(TRUE)->ReadKey(kLanguageCodeKey, &code,
                                               LanguageFolder() + QLatin1Char('/') + fileName)) {
            RegWriteString(kCurrentFileValue, fileName, ProductSection());
            return fileName;
        }
    }
    return QString();
}

bool CKVRMLString::LoadLanguageFile(const QString& fileName) {
    if (!IsBareFileName(fileName))
        return false;
    CKVRKeyFile language;
    if (!language.SetEscapeMode(TRUE)->Load(LanguageFolder() + QLatin1Char('/') + fileName, 1, 0))
        return false;
    QString code;
    language.Get(kLanguageCodeKey, code);
    // A language file without a code is treated as English.
    m_languageCode = code.isEmpty() ? QStringLiteral("EN") : code;
    // The common texts are read as an argument, hence before ApplyTexts replaces the names they
    // are looked up by.
    ApplyTexts(language, ReadCommonTexts(fileName), fileName);
    ReadSwitches(language);
    language.Close(3, 1000);
    m_rightToLeft = m_languageCode == QLatin1String("AR") ? TRUE : FALSE;
    return true;
}

QHash<UINT, QString> CKVRMLString::ReadCommonTexts(const QString& fileName) const {
    QHash<UINT, QString> common;
    CKVRKeyFile file;
    // Without a common file the result is empty, and ApplyTexts then drops the "IDS_" entries the
    // language file lacks.
    if (!file.SetEscapeMode(TRUE)->Load(LanguageFolder() + QLatin1Char('/') + CommonFileName(fileName), 1, 0))
        return common;
    QString text;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        if (file.Get(it.value(), text))
            common.insert(it.key(), text);
    }
    file.Close(1, 1000);
    return common;
}

void CKVRMLString::ApplyTexts(const CKVRKeyFile& language, const QHash<UINT, QString>& common,
                              const QString& fileName) {
    m_names.clear();
    // Removing entries inside the loop would disturb the iteration, so missing IDs are collected
    // and handled afterwards.
    QList<UINT> missing;
    QString text;
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
        // The name is copied because the map value it comes from is overwritten below. m_names
        // keeps it for the trace in GetString.
        const QString name = it.value();
        m_names.insert(it.key(), name);
        // A key with an empty text counts as found, so it is traced but not filled from the common
        // file.
        if (language.Get(name, text)) {
            it.value() = text;
            if (text.isEmpty())
                Trace(QStringLiteral("Empty string in language file '%1' for ID %2 = %3")
                          .arg(fileName, name)
                          .arg(it.key()));
        } else if (name.startsWith(QLatin1String("IDS_"))) {
            missing.append(it.key());
        }
    }
    // Names the language file lacks: texts of "IDS_" names come from the
    // common file or are dropped; the few others keep their name as text.
    for (const UINT id : missing) {
        const auto found = common.constFind(id);
        if (found != common.cend())
            m_texts.insert(id, found.value());
        else
            m_texts.remove(id);
    }
}

void CKVRMLString::ReadSwitches(const CKVRKeyFile& language) {
    m_timeline24h = SwitchOn(language, "MOD_TIMELINE_24H_FORMAT") ? TRUE : FALSE;
    m_doshasModule = SwitchOn(language, "MOD_DOSHAS") ? TRUE : FALSE;
    m_hideUserList = SwitchOn(language, "MOD_HIDE_USERLIST") ? TRUE : FALSE;
}

QString CKVRMLString::GetString(UINT id) const {
    const auto found = m_texts.constFind(id);
    if (found != m_texts.cend())
        return found.value();
    // An ID dropped by ApplyTexts is still known here by name, which tells a missing translation
    // from an unregistered ID.
    const auto name = m_names.constFind(id);
    if (name != m_names.cend())
        Trace(QStringLiteral("GetString() - no string for ID '%1' (#%2) in strings map!")
                  .arg(name.value())
                  .arg(id));
    else
        Trace(QStringLiteral("GetString() - no string for ID %1 in strings map!").arg(id));
    return QString();
}

BOOL CKVRMLString::FillLanguageList(QStringList& names, std::vector<std::unique_ptr<QImage>>* flags) {
    names.clear();
    if (flags != nullptr)
        flags->clear();
    CKVRKeyFile list;
    if (!list.SetEscapeMode(TRUE)->Load(ListFilePath(), 1, 0))
        return FALSE;
    for (int entry = 1; entry <= kMaxListEntries; ++entry) {
        const ListEntry e = ReadEntry(list, entry);
        if (!e.complete())
            break;
        CKVRKeyFile probe;
        QString code;
        // An entry is offered only if its file can be read and holds the same code as the list.
        // Skipped entries add nothing, so a position in names is not the entry number.
        if (!IsBareFileName(e.fileName) ||
            !probe.SetEscapeMode(TRUE)->ReadKey(kLanguageCodeKey, &code,
                                                LanguageFolder() + QLatin1Char('/') + e.fileName) ||
            code != e.code)
            continue;
        // The arrow marks the current language. SelectLanguage compares plain full names, so the
        // arrow must be removed before a marked name is passed to it.
        names.append(e.code == m_languageCode ? QStringLiteral("\u2192  ") + e.fullName : e.fullName);
        // Pushed once per added name, so names and flags share their indexes.
        if (flags != nullptr)
            flags->push_back(LoadFlagBitmap(e.code));
    }
    list.Close(1, 1000);
    return TRUE;
}

BOOL CKVRMLString::SelectLanguage(const QString& fullName) {
    CKVRKeyFile list;
    if (!list.SetEscapeMode(TRUE)->Load(ListFilePath(), 1, 0))
        return FALSE;
    for (int entry = 1; entry <= kMaxListEntries; ++entry) {
        const ListEntry e = ReadEntry(list, entry);
        if (!e.complete())
            return FALSE;
        if (e.fullName == fullName) {
            if (!IsBareFileName(e.fileName))
                return FALSE;
            // The new code moves the arrow of FillLanguageList at once, while the texts and the
            // reading direction stay those of the loaded language.
            m_languageCode = e.code;
            RegWriteString(kCurrentFileValue, e.fileName, ProductSection());
            return TRUE;
        }
    }
    return FALSE;
}
