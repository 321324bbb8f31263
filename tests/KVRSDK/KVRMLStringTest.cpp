// The language table: choosing and loading the language file, the common
// file's stand-in texts, the language list and the string-id names.
#include "KVRSDK/KVRMLString.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StringIds.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

const QString kSection = Q("Quorvane");

// The temporary folder plays the program folder, with the language files in its Languages
// subfolder. A test writes these files and the registry value first and then calls LoadLanguage,
// which reads both.
class LanguageTest : public ::testing::Test {
protected:
    QString program() const { return QString::fromStdString(dir.path().string()); }
    QString languages() const { return program() + Q("/Languages"); }

    // Writes the pairs as a key file in the given form; unlike a save, this
    // also writes pairs with empty values.
    void writeFile(const QString& name, const std::map<QString, QString>& pairs, WORD marker = 0xFEFF) {
        QDir().mkpath(languages());
        QString body;
        // The map sorts by key, so the lines are not in the order the test lists them. That does
        // no harm, as the table finds entries by name.
        for (const auto& [key, value] : pairs)
            body += key + Q("=") + value + Q("\r\n");
        std::string bytes;
        auto put = [&bytes](char16_t unit) {
            bytes.push_back(char(unit & 0xFF));
            bytes.push_back(char(unit >> 8));
        };
        put(marker);
        // The scramble value applies to the body alone; the marker above has already gone out
        // unchanged.
        const WORD scramble = marker == CKVRKeyFile::kScrambledMarker ? CKVRKeyFile::kScrambleValue : 0;
        for (const QChar c : body)
            put(char16_t(c.unicode() ^ scramble));
        dir.write("Languages/" + name.toStdString(), bytes);
    }
    // A list of (full name, code, file name) entries.
    void writeList(const std::vector<std::array<const char*, 3>>& entries) {
        std::map<QString, QString> pairs;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Numbers start at 1 and have two digits, so the first entry gets lang_fullname_01.
            // The shared number ties the three keys of one entry together.
            const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            pairs[Q("lang_fullname_") + n] = Q(entries[i][0]);
            pairs[Q("lang_shortname_") + n] = Q(entries[i][1]);
            pairs[Q("lang_filename_") + n] = Q(entries[i][2]);
        }
        // A second call replaces the whole list, because the same file is written again.
        writeFile(Q("Quorvane.main"), pairs);
    }
    // The texts differ between the files on purpose: English lacks the device texts, while German
    // has one of them empty and lacks the other. This separates "empty" from "missing" when the
    // common file is consulted.
    void writeStandardSet() {
        writeList({{"English", "EN", "Quorvane_EN.lng"}, {"Deutsch", "DE", "Quorvane_DE.lng"}});
        writeFile(Q("Quorvane_EN.lng"), {{Q("LANG_SHORT_NAME"), Q("EN")},
                                         {Q("IDS_UPDATE_PROG_LANG"), Q("EN")},
                                         {Q("IDS_TEXT_NEW_PATIENT_NAME"), Q("New patient")},
                                         {Q("IDS_TITLE_CHART_VERTEBRAE"), Q("Spine")},
                                         {Q("IDS_TEXT_RESTART"), Q("Line one\\nline two")},
                                         {Q("MOD_TIMELINE_24H_FORMAT"), Q("true")},
                                         {Q("MOD_DOSHAS"), Q("True")}});
        // The German file is scrambled and the English one plain, so the tests cover both forms.
        writeFile(Q("Quorvane_DE.lng"),
                  {{Q("LANG_SHORT_NAME"), Q("DE")},
                   {Q("IDS_TEXT_NEW_PATIENT_NAME"), Q("Neuer Patient")},
                   {Q("IDS_TEXT_DEVICECONNECTED"), QString()}},
                  CKVRKeyFile::kScrambledMarker);
        writeFile(Q("_Common_EN.lng"), {{Q("IDS_TEXT_DEVICECONNECTED"), Q("Recorder connected")}});
        writeFile(Q("_Common_DE.lng"), {{Q("IDS_TEXT_DEVICECONNECTED"), Q("Gerät verbunden")},
                                        {Q("IDS_TEXT_DEVICENOTCONNECTED"), Q("Kein Gerät")}});
    }
    // Reads the registry directly, to show that the table stored its choice and did not just keep
    // it in memory.
    QString current() const { return RegReadString(Q("CurrLangFileName"), kSection); }

    kvrtest::TempDir dir;
    // Points the settings at the temporary folder, so the tests do not touch the user's own. It
    // uses dir and so has to be declared after it.
    kvrtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.file("config")};
    CKVRMLString table;
};

TEST_F(LanguageTest, FirstListedLanguageWhenTheRegistryNamesNone) {
    writeStandardSet();
    // A stored name counts only if it matches a listed file name exactly. "sub/Quorvane_DE.lng"
    // ends in a listed name and is still refused, so English is loaded and written back.
    for (const char* stored : {"", "Lang_old.lng", "../../etc/passwd", "sub/Quorvane_DE.lng", ".."}) {
        RegWriteString(Q("CurrLangFileName"), Q(stored), kSection);
        ASSERT_TRUE(table.LoadLanguage(program())) << stored;
        EXPECT_EQ(table.GetLanguageShortName(), Q("EN")) << stored;
        EXPECT_EQ(current(), Q("Quorvane_EN.lng")) << stored;
    }
}

TEST_F(LanguageTest, LoadsTheTextsOfTheChosenLanguage) {
    writeStandardSet();
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_EN.lng"), kSection);
    ASSERT_TRUE(table.LoadLanguage(program()));
    EXPECT_EQ(table.GetString(104), Q("New patient"));
    EXPECT_EQ(table.GetString(202), Q("Spine"));
    // Ids 202 and 1869 share one name, so a single line in the file fills both.
    EXPECT_EQ(table.GetString(1869), Q("Spine")) << "one name, two ids";
    // The file holds a backslash and an 'n' here, so the table has to read its files with escape
    // mode on.
    EXPECT_EQ(table.GetString(914), Q("Line one\r\nline two")) << "backslash-n is a line break";
    EXPECT_EQ(table.GetString(105), Q("Recorder connected")) << "from the common file";
    // This text is in the German common file, which is not consulted for English.
    EXPECT_EQ(table.GetString(106), QString()) << "in neither file";
    // A name that does not start with IDS_ serves as its own text when the files have none. A
    // missing IDS_ text is empty instead, as with id 106.
    EXPECT_EQ(table.GetString(0xE000), Q("AFX_IDS_APP_TITLE")) << "names outside IDS_ stay as texts";
    EXPECT_EQ(table.GetString(1730), Q("IDC_HEADER_TEXT"));
    EXPECT_EQ(table.GetString(1731), Q("IDC_MORE_TEXT"));
    // No name is registered for this id, and the answer is an empty string rather than an error.
    EXPECT_EQ(table.GetString(99999), QString());
    EXPECT_TRUE(table.GetTimeline24hFormat());
    EXPECT_FALSE(table.GetDoshasModule()) << "switches compare with \"true\" exactly";
    // The file has no line for this switch, and a missing switch reads as off.
    EXPECT_FALSE(table.GetHideUserList());
    EXPECT_FALSE(table.IsRightToLeft());
}

TEST_F(LanguageTest, EmptyTextsAreKeptAndScrambledFilesRead) {
    writeStandardSet();
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_DE.lng"), kSection);
    ASSERT_TRUE(table.LoadLanguage(program()));
    EXPECT_EQ(table.GetLanguageShortName(), Q("DE"));
    EXPECT_EQ(table.GetString(104), Q("Neuer Patient"));
    // The German file has this key with an empty value. That counts as present, so "Gerät
    // verbunden" from the common file is not used.
    EXPECT_EQ(table.GetString(105), QString()) << "an empty text gets no stand-in";
    // Here the key itself is missing from the German file, so the common text steps in.
    EXPECT_EQ(table.GetString(106), Q("Kein Gerät"));
    EXPECT_EQ(table.GetString(0xE000), Q("AFX_IDS_APP_TITLE"));
}

TEST_F(LanguageTest, MissingLanguageCodeReadsAsEnglish) {
    writeList({{"Nederlands", "NL", "Quorvane_NL.lng"}});
    writeFile(Q("Quorvane_NL.lng"), {{Q("IDS_TEXT_NEW_PATIENT_NAME"), Q("Nieuwe patiënt")}});
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_NL.lng"), kSection);
    ASSERT_TRUE(table.LoadLanguage(program()));
    // The code comes from the language file, not from the list: the list says NL, but the file has
    // no LANG_SHORT_NAME, so the default EN applies.
    EXPECT_EQ(table.GetLanguageShortName(), Q("EN"));
}

TEST_F(LanguageTest, UnreadableFileFallsBackToTheFirstReadableListedOne) {
    writeList({{"Polski", "PL", "Quorvane_PL.lng"}, {"Deutsch", "DE", "Quorvane_DE.lng"}});
    writeFile(Q("Quorvane_DE.lng"),
              {{Q("LANG_SHORT_NAME"), Q("DE")}, {Q("IDS_TEXT_NEW_PATIENT_NAME"), Q("Neu")}});
    // The stored file is neither listed nor present, and Polski, first in the list, has no file.
    // Loading moves on to Deutsch.
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_RU.lng"), kSection);
    ASSERT_TRUE(table.LoadLanguage(program()));
    EXPECT_EQ(table.GetLanguageShortName(), Q("DE"));
    EXPECT_EQ(current(), Q("Quorvane_DE.lng")) << "the registry is corrected";
    EXPECT_EQ(table.GetString(104), Q("Neu"));
}

TEST_F(LanguageTest, WithoutAnyUsableLanguageEveryTextIsEmpty) {
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_RU.lng"), kSection);
    EXPECT_FALSE(table.LoadLanguage(program())) << "no list file";
    // After a failed load even this id is empty, although it shows its own name after a successful
    // one.
    EXPECT_EQ(table.GetString(0xE000), QString());
    // Now the list can be read but its one entry has no file, which makes the load fail as well.
    writeList({{"Polski", "PL", "Quorvane_PL.lng"}});
    EXPECT_FALSE(table.LoadLanguage(program())) << "no listed file can be read";
    EXPECT_EQ(table.GetString(104), QString());
}

TEST_F(LanguageTest, LanguageListOffersReadableFilesOfTheRightCode) {
    // Each entry tests one rule: English and Srpski are fine, the German file gives code AT
    // instead of DE, and the French file does not exist. Two of the four remain.
    writeList({{"English", "EN", "Quorvane_EN.lng"},
               {"Deutsch", "DE", "Quorvane_DE.lng"},
               {"Français", "FR", "Quorvane_FR.lng"},
               {"Srpski", "SRL", "Quorvane_SRL.lng"}});
    writeFile(Q("Quorvane_EN.lng"), {{Q("LANG_SHORT_NAME"), Q("EN")}});
    writeFile(Q("Quorvane_DE.lng"), {{Q("LANG_SHORT_NAME"), Q("AT")}});
    writeFile(Q("Quorvane_SRL.lng"), {{Q("LANG_SHORT_NAME"), Q("SRL")}});
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_EN.lng"), kSection);
    ASSERT_TRUE(table.LoadLanguage(program()));

    QStringList names;
    std::vector<std::unique_ptr<QImage>> flags;
    ASSERT_TRUE(table.FillLanguageList(names, &flags));
    // The arrow marks the loaded language; the others appear under their plain full names.
    EXPECT_EQ(names, (QStringList{Q("\u2192  English"), Q("Srpski")}));
    // There is one flag for each name offered, not for each entry in the list.
    EXPECT_EQ(flags.size(), 2u);

    EXPECT_FALSE(table.SelectLanguage(Q("\u2192  English"))) << "the marked current entry matches nothing";
    // SelectLanguage takes the full name, loads that language and stores its file name in the
    // registry.
    EXPECT_TRUE(table.SelectLanguage(Q("Srpski")));
    EXPECT_EQ(table.GetLanguageShortName(), Q("SRL"));
    EXPECT_EQ(current(), Q("Quorvane_SRL.lng"));
    EXPECT_FALSE(table.SelectLanguage(Q("Klingon")));
}

TEST_F(LanguageTest, ListEndsAtTheFirstIncompleteEntry) {
    writeList({{"English", "EN", "Quorvane_EN.lng"},
               {"Deutsch", "DE", "Quorvane_DE.lng"},
               {"Français", "FR", ""},
               {"Polski", "PL", "Quorvane_PL.lng"}});
    // All four files exist with matching codes, so only the gap in the list can explain a missing
    // name.
    for (const char* code : {"EN", "DE", "FR", "PL"})
        writeFile(QStringLiteral("Quorvane_%1.lng").arg(Q(code)), {{Q("LANG_SHORT_NAME"), Q(code)}});
    RegWriteString(Q("CurrLangFileName"), Q("Quorvane_DE.lng"), kSection);
    ASSERT_TRUE(table.LoadLanguage(program()));
    QStringList names;
    // A caller that wants no flags passes nullptr for them.
    ASSERT_TRUE(table.FillLanguageList(names, nullptr));
    // Reading stops at the French entry, whose file name is empty, so Polski after it is lost too.
    // Deutsch carries the arrow, which shows that the mark follows the loaded language and not the
    // first entry.
    EXPECT_EQ(names, (QStringList{Q("English"), Q("\u2192  Deutsch")}));
    EXPECT_FALSE(table.SelectLanguage(Q("Polski")));
}

TEST(LanguageFilesTest, CommonFileNames) {
    EXPECT_EQ(CKVRMLString::CommonFileName(Q("Quorvane_EN.lng")), Q("_Common_EN.lng"));
    // The part from the last underscore on is kept: "Quorvane_pt_BR.lng" gives "_BR.lng" behind
    // "_Common". A name without an underscore is appended whole, as the next case shows.
    EXPECT_EQ(CKVRMLString::CommonFileName(Q("Quorvane_pt_BR.lng")), Q("_Common_BR.lng"));
    EXPECT_EQ(CKVRMLString::CommonFileName(Q("English.lng")), Q("_CommonEnglish.lng"));
}

TEST(LanguageFilesTest, FlagBitmaps) {
    EXPECT_EQ(CKVRMLString::FlagBitmapId(Q("SR")), 1008u);
    EXPECT_EQ(CKVRMLString::FlagBitmapId(Q("SRL")), 1008u);
    EXPECT_EQ(CKVRMLString::FlagBitmapId(Q("EN")), 992u);
    EXPECT_EQ(CKVRMLString::FlagBitmapId(Q("DK")), 109u);
    // Codes are case-sensitive, and an unknown one gives 0.
    EXPECT_EQ(CKVRMLString::FlagBitmapId(Q("en")), 0u);
    // An unknown code gives a null image behind a valid pointer, so a caller checks isNull() and
    // not the pointer.
    const auto unknown = CKVRMLString::LoadFlagBitmap(Q("XX"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->isNull());
    // The pictures themselves are there when the program links the flag
    // bitmaps resource library.
    if (QFile::exists(Q(":/bitmaps/992.bmp"))) {
        const auto english = CKVRMLString::LoadFlagBitmap(Q("EN"));
        EXPECT_EQ(english->size(), QSize(24, 16));
        // SR and SRL share bitmap 1008; one pixel from the middle of the 24 x 16 picture is
        // compared.
        EXPECT_EQ(CKVRMLString::LoadFlagBitmap(Q("SR"))->pixel(12, 8),
                  CKVRMLString::LoadFlagBitmap(Q("SRL"))->pixel(12, 8));
    }
}

TEST(StringNamesTest, RegisteredNames) {
    CKVRMLString table;
    // Without a language loaded, registering fills the table with the names themselves, so
    // GetString shows which name belongs to which id.
    table.RegisterStringNames();
    // The series number their names differently: 9005 is "+005", 8001 is "+1" and 2138 is "+00".
    // The language files are looked up by these exact names, so the padding matters.
    const std::pair<UINT, const char*> cases[] = {
        {699, "IDS_UPDATE_PROG_LANG"},        {2263, "IDS_5ELEMENTS_DESCRIPTION_3"},
        {2034, "IDS_SETPASSWORD_TEXT_1"},     {2036, "IDS_SETPASSWORD_TEXT_3"},
        {202, "IDS_TITLE_CHART_VERTEBRAE"},   {1869, "IDS_TITLE_CHART_VERTEBRAE"},
        {9005, "IDS_QUESTION_BASE+005"},      {8001, "IDS_VERTEBRAE_ORGANS+1"},
        {8026, "IDS_VERTEBRAE_ORGANS+26"},    {9899, "IDS_PRINT_MANUFACTURING_ALT+199"},
        {12059, "IDS_DOSHAS_QUESTION+59"},    {2138, "IDS_LMVERTE_COLUMN1+00"},
        {2221, "IDS_LMVERTE_COLUMN3+27"},     {104, "IDS_TEXT_NEW_PATIENT_NAME"},
        {2347, "IDS_TEXT_SPECTRUM_HOTPARAM"}, {0xE000, "AFX_IDS_APP_TITLE"}};
    for (const auto& [id, name] : cases)
        EXPECT_EQ(table.GetString(id), Q(name)) << id;
    // These ids lie just outside registered ones: 9900 follows 9899, 103 comes before 104, and
    // 8000 is missing because its series starts at +1.
    for (const UINT absent : {9900u, 103u, 8000u, 12060u, 2348u})
        EXPECT_EQ(table.GetString(absent), QString()) << absent;
}

TEST(StringNamesTest, IdsAndNamesMapOneToOneButOne) {
    const auto& names = CKVRMLString::StringNames();
    // A name added or removed changes this count, so the number has to be updated with the table.
    EXPECT_EQ(names.size(), 1876u);
    QSet<UINT> ids;
    QHash<QString, int> uses;
    for (const auto& named : names) {
        // The check comes before the insert, so a repeated id is reported at its second use.
        EXPECT_FALSE(ids.contains(named.id)) << named.id;
        ids.insert(named.id);
        ++uses[named.name];
    }
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == Q("IDS_TITLE_CHART_VERTEBRAE") ? 2 : 1) << it.key().toStdString();
    // Names outside IDS_ are counted because they get special treatment: without a translation
    // they are shown as texts.
    int outsideIds = 0;
    for (const auto& named : names)
        outsideIds += named.name.startsWith(Q("IDS_")) ? 0 : 1;
    EXPECT_EQ(outsideIds, 3) << "AFX_IDS_APP_TITLE, IDC_HEADER_TEXT and IDC_MORE_TEXT";
}

TEST(StringNamesTest, NamedConstantsAreTheIdsOfTheirNames) {
    // The map goes from id to name because ids are unique, while one name belongs to two ids.
    QHash<UINT, QString> nameOf;
    for (const auto& named : CKVRMLString::StringNames())
        nameOf.insert(named.id, named.name);
    // The constants from StringIds.h are checked against the table, including sums such as
    // IDS_QUESTION_BASE + 7, which has to give the padded name "+007".
    const std::pair<UINT, const char*> cases[] = {
        {IDS_TEXT_NEW_PATIENT_NAME, "IDS_TEXT_NEW_PATIENT_NAME"},
        {IDS_TEXT_TODAY, "IDS_TEXT_TODAY"},
        {IDS_TITLE_CHART_VERTEBRAE, "IDS_TITLE_CHART_VERTEBRAE"},
        {IDS_TEXT_SPECTRUM_HOTPARAM, "IDS_TEXT_SPECTRUM_HOTPARAM"},
        {AFX_IDS_APP_TITLE, "AFX_IDS_APP_TITLE"},
        {IDS_QUESTION_BASE + 7, "IDS_QUESTION_BASE+007"},
        {IDS_LMVERTE_COLUMN3 + 27, "IDS_LMVERTE_COLUMN3+27"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(nameOf.value(id), Q(name)) << id;
    EXPECT_EQ(IDS_TITLE_CHART_VERTEBRAE, 202u) << "a repeated name keeps its first id";
}

} // namespace

namespace {

// The English files the build lays out in the program folder.
TEST(ShippedLanguageTest, EveryRegisteredIdHasAnEnglishText) {
    // The variable names the program folder the build has laid out. Without it, or without the
    // list file in it, the test is skipped rather than failed.
    const QByteArray stage = qgetenv("KVR_STAGE_DIR");
    if (stage.isEmpty() || !QFile::exists(QString::fromLocal8Bit(stage) + Q("/Languages/Quorvane.main")))
        GTEST_SKIP() << "the program folder with its Languages folder has not been built";
    kvrtest::TempDir dir;
    // The settings folder is new and empty, so no language is stored and the first listed one is
    // loaded. English therefore has to come first in the list.
    kvrtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.path().string()};
    CKVRMLString table;
    ASSERT_TRUE(table.LoadLanguage(QString::fromLocal8Bit(stage)));
    EXPECT_EQ(table.GetLanguageShortName(), Q("EN"));
    EXPECT_EQ(table.GetString(699), Q("EN")) << "the language code handed to other programs";
    // Two checks are needed: a missing IDS_ text comes back empty, while the three names outside
    // IDS_ come back as themselves.
    for (const auto& named : CKVRMLString::StringNames()) {
        const QString text = table.GetString(named.id);
        EXPECT_FALSE(text.isEmpty()) << named.name.toStdString();
        EXPECT_NE(text, named.name) << named.name.toStdString();
    }
    QStringList names;
    ASSERT_TRUE(table.FillLanguageList(names, nullptr));
    // This also fixes that English is the one language on offer, so adding another to the program
    // folder means changing this line.
    EXPECT_EQ(names, QStringList{Q("\u2192  English")});
}

} // namespace
