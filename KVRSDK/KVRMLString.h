// The language table: every text the program shows, fetched by numeric
// string id from the current language file in the program's Languages
// folder, with a common file filling what the language file lacks. One
// instance lives for the whole run (see StartupGlobals.h).
#pragma once

#include "platform/win/WinDefs.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CKVRKeyFile;

class CKVRMLString {
public:
    CKVRMLString() = default;

    // Registers the string names and loads the language named in the
    // registry (or the first usable one of the language list). TRUE when a
    // language file was loaded; without one every text is empty.
    BOOL LoadLanguage(const QString& programFolder);
    // The text of the id; empty (and traced) when there is none.
    QString GetString(UINT id) const;
    QString GetLanguageShortName() const { return m_languageCode; }
    // The full names of the listed languages whose files can be read, the
    // current one marked with an arrow, and (when flags is given) their flag
    // pictures. FALSE when the list file cannot be loaded.
    BOOL FillLanguageList(QStringList& names, std::vector<std::unique_ptr<QImage>>* flags);
    // Makes the listed language of that full name current and stores its
    // file name in the registry; the loaded texts stay until the next load.
    BOOL SelectLanguage(const QString& fullName);
    // The flag picture of a language code; an empty picture for an unknown code.
    static std::unique_ptr<QImage> LoadFlagBitmap(const QString& code);
    // The bitmap id of a code's flag; 0 for an unknown code.
    static UINT FlagBitmapId(const QString& code);

    BYTE GetTimeline24hFormat() const { return m_timeline24h; }
    BYTE GetDoshasModule() const { return m_doshasModule; }
    BYTE GetHideUserList() const { return m_hideUserList; }
    BYTE IsRightToLeft() const { return m_rightToLeft; }

    // Sets every registered id's text to its string name.
    void RegisterStringNames();
    // The registered id and name pairs, in registration order.
    struct StringName {
        UINT id;
        QString name;
    };
    static const std::vector<StringName>& StringNames();

    // The common file that stands in for a language file's missing texts:
    // "_Common" followed by the name from its last '_' on.
    static QString CommonFileName(const QString& languageFile);
    // Whether a name read from the registry or the list may name a file of
    // the Languages folder: one path component, not "." or "..".
    static bool IsBareFileName(const QString& name);

private:
    QString LanguageFolder() const;
    QString ListFilePath() const;
    QString CurrentFileNameFromRegistry() const;
    bool LoadLanguageFile(const QString& fileName);
    void ApplyTexts(const CKVRKeyFile& language, const QHash<UINT, QString>& common, const QString& fileName);
    QHash<UINT, QString> ReadCommonTexts(const QString& fileName) const;
    void ReadSwitches(const CKVRKeyFile& language);
    QString FirstReadableListedFile(bool& listLoaded);

    QHash<UINT, QString> m_texts;
    QHash<UINT, QString> m_names;
    BYTE m_rightToLeft = FALSE;
    QString m_listFileName;
    QString m_languageCode;
    QString m_programFolder;
    BYTE m_timeline24h = FALSE;
    BYTE m_doshasModule = FALSE;
    BYTE m_hideUserList = FALSE;
};
