/*
 * Checks what a run makes of its surroundings before any exercise: the argument words, the
 * language file, the stored settings, the picture folder and the temporary folder. Tests that need
 * folders, a settings key or a trainer build on TrainerFixture; the others call the parsing
 * functions directly. Start() gives back an exit code when the run is over at once and an empty
 * optional when it goes on, so ASSERT_FALSE on its result means "has started". A started trainer
 * is then ended through QuitAndExec().
 */
#include "TrainerFixture.h"

#include "KVRSDK/LanguageCode.h"
#include "platform/registry/RegistryKey.h"
#include "vuruva/VuruvaCommandLine.h"
#include "vuruva/VuruvaPaths.h"
#include "vuruva/VuruvaSettings.h"
#include "vuruva/VuruvaTexts.h"

#include <QFileInfo>

using namespace vuruva;
using vuruvatest::TrainerFixture;

namespace {

// Ends a trainer that has started, through its quit message.
int QuitAndExec(VuruvaTrainer& trainer) {
    // The quit is posted before the loop runs, so Exec() finds it waiting and returns the posted
    // code, 0, without anyone touching the window.
    trainer.PostQuit(0);
    return trainer.Exec();
}

} // namespace

using VuruvaStartup = TrainerFixture;

// Two words start a live run and five or more an export, in which the words after the fifth change
// nothing. The other counts, 0, 1, 3 and 4, end at once with exit code 0 and without a window.
TEST_F(VuruvaStartup, ArgumentCountsSelectTheMode) {
    struct Case {
        QStringList words;
        bool starts;
        bool exportMode;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"7"}, false, false},
        {{"7", "EN"}, true, false},
        {{"7", "EN", "Ann"}, false, false},
        {{"7", "EN", "Ann", "01.02.2026"}, false, false},
        {{"7", "EN", "Ann", "01.02.2026", "/x/a.avi"}, true, true},
        {{"7", "EN", "Ann", "01.02.2026", "/x/a.avi", "more"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        VuruvaTrainer& trainer = makeTrainer();
        const std::optional<int> early = trainer.Start(c.words);
        EXPECT_EQ(early.has_value(), !c.starts);
        if (early) {
            EXPECT_EQ(*early, 0);
            EXPECT_EQ(trainer.Window(), nullptr);
            continue;
        }
        EXPECT_EQ(trainer.State().exportMode, c.exportMode);
        EXPECT_EQ(trainer.Window() != nullptr, !c.exportMode); // export shows no scene window
        if (c.exportMode) {
            EXPECT_EQ(trainer.State().exportName, "Ann");
            EXPECT_EQ(trainer.State().exportDate, "01.02.2026");
            EXPECT_EQ(trainer.State().exportTarget, "/x/a.avi");
        }
        EXPECT_EQ(QuitAndExec(trainer), 0);
    }
}

// The number is read from the front of the word: a leading space or sign is accepted, reading
// stops at the first other character ("7x" is 7, "x7" is 0), and values too large for an int stop
// at its limits. The parser lets 21 or -3 through; it is ProgrammePhases() that answers them with
// a first inhale of 0.
TEST(VuruvaCommandLine, ProgrammeWords) {
    struct Case {
        const char* word;
        int programme;
        float firstInhale; // entry 0 of the phase arrays
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const Case cases[] = {
        {"7", 7, 0.88312f},
        {"0", 0, 0.0f},
        {"21", 21, 0.0f},
        {"x7", 0, 0.0f},
        {"7x", 7, 0.88312f},
        {"-3", -3, 0.0f},
        {"+2", 2, 0.25231f},
        {" 20", 20, 2.52320f},
        {"99999999999", 2147483647, 0.0f},
        {"-99999999999", -2147483647 - 1, 0.0f},
    };
    for (const Case& c : cases) {
        const VuruvaCommandLine line = ParseVuruvaCommandLine({c.word, "EN"});
        EXPECT_EQ(line.mode, VuruvaCommandLine::Mode::Live) << c.word;
        EXPECT_EQ(line.programme, c.programme) << c.word;
        EXPECT_NEAR(ProgrammePhases(line.programme).inhale[0], c.firstInhale, 3e-5) << c.word;
    }
}

// The code becomes part of a file name, so separators, dots, wildcards, spaces and letters outside
// ASCII are refused, as are the empty code and one of 17 characters; 16 is the longest accepted.
TEST(LanguageCode, SafeCodes) {
    EXPECT_TRUE(IsSafeLanguageCode("EN"));
    EXPECT_TRUE(IsSafeLanguageCode("pt-BR_2"));
    EXPECT_TRUE(IsSafeLanguageCode(QString(16, 'a')));
    for (const QString& bad : {QString(), QString(17, 'a'), QString("../x"), QString("a/b"), QString("E N"),
                               QString("*"), QString("?"), QString("EN."), QString::fromUtf8("É")})
        EXPECT_FALSE(IsSafeLanguageCode(bad)) << bad.toStdString();
}

TEST_F(VuruvaStartup, LanguageCodesAndFiles) {
    // One file serves both modes: a live run takes its title from IDS_TITLEREALTIME, an export
    // from IDS_TitleExport. In IDS_CANCEL the file holds a backslash followed by an n, which the
    // loader turns into a line break.
    const QString texts = QStringLiteral("IDS_INHALATION=Breathe in\r\nids_exhalation=Breathe out\r\n"
                                         "IDS_TITLEREALTIME=Live\r\nIDS_TitleExport=Video\r\n"
                                         "IDS_CANCEL=Stop\\nnow\r\nIDS_COMPLETED=Done");
    writeLanguageFile("Vuruva_EN.lang", texts);
    // Files a code that is not a safe one would reach: none may be opened.
    writeLanguageFile(std::string("Vuruva_") + std::string(17, 'a') + ".lang", texts);
    // "Vuruva_.." is an ordinary folder name here. With it in place the code "../x" would form the
    // path of a file that exists, so the empty result below shows that the code itself was
    // refused.
    std::filesystem::create_directories(m_dir.path() / "program" / "Languages" / "Vuruva_..");
    writeLanguageFile("Vuruva_../x.lang", texts);

    struct Case {
        const char* code;
        bool exportMode;
        bool loads;
        const char* title;
    };
    // Kept in a variable because the table stores only a pointer to its characters.
    const std::string seventeen(17, 'a');
    const Case cases[] = {
        {"EN", false, true, "Live"},
        {"en", false, true, "Live"}, // the file name matches without regard to case
        {"EN", true, true, "Video"},
        {"../x", false, false, "Vovoze"},
        {seventeen.c_str(), false, false, "Vovoze"},
        {"DE", false, false, "Vovoze"}, // no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FindVuruvaLanguageFile(folder(), c.code).isEmpty(), !c.loads);
        // A refused code or an absent file is no error for the caller: it still gets a full set of
        // texts, the built-in ones.
        const VuruvaTexts loaded = LoadVuruvaTexts(folder(), c.code, c.exportMode);
        EXPECT_EQ(loaded.title, c.title);
        EXPECT_EQ(loaded.inhalation, c.loads ? "Breathe in" : "Inhalation");
        EXPECT_EQ(loaded.exhalation, c.loads ? "Breathe out" : "Exhalation"); // a key in other case
        EXPECT_EQ(loaded.cancel, c.loads ? "Stop\r\nnow" : "Cancel");
        EXPECT_EQ(loaded.completed, c.loads ? "Done" : "Completed:"); // the last line has no line break
        // Changed: keys the file lacks keep their built-in texts.
        EXPECT_EQ(loaded.estimated, "Estimated:");
        EXPECT_EQ(loaded.elapsed, "Elapsed:");
    }
}

TEST_F(VuruvaStartup, TheStagedEnglishFileHoldsEveryText) {
    const char* stage = std::getenv("KVR_STAGE_DIR");
    if (!stage || !QFileInfo::exists(QString(stage) + "/Languages/Vuruva_EN.lang"))
        GTEST_SKIP() << "the staged language file is not there (run through ctest)";
    for (const bool exportMode : {false, true}) {
        const VuruvaTexts staged = LoadVuruvaTexts(stage, "EN", exportMode);
        // A default-made VuruvaTexts holds the built-in texts. Its one title is compared in both
        // modes, so the staged file has to give the live and the export title the same wording.
        const VuruvaTexts builtIn;
        EXPECT_EQ(staged.inhalation, builtIn.inhalation);
        EXPECT_EQ(staged.exhalation, builtIn.exhalation);
        EXPECT_EQ(staged.completed, builtIn.completed);
        EXPECT_EQ(staged.estimated, builtIn.estimated);
        EXPECT_EQ(staged.elapsed, builtIn.elapsed);
        EXPECT_EQ(staged.cancel, builtIn.cancel);
        EXPECT_EQ(staged.title, builtIn.title);
    }
}

// The steps build on one another in the same key: the width of 800 stored early on is still
// expected in the later checks.
TEST_F(VuruvaStartup, StoredSettings) {
    struct Expected {
        std::uint32_t width, height;
        bool windowed;
        QString status;
    };
    const auto check = [](const char* label, const Expected& expected) {
        const VuruvaSettings s = ReadVuruvaSettings();
        EXPECT_EQ(s.width, expected.width) << label;
        EXPECT_EQ(s.height, expected.height) << label;
        EXPECT_EQ(s.windowed, expected.windowed) << label;
        EXPECT_EQ(s.statusString, expected.status) << label;
    };
    // Has to come before the first store, as it relies on the key not being there yet.
    check("no key: windowed 1024 by 768", {1024, 768, true, ""});

    storeDword("Width", 800);
    // Once the key exists, a missing Windowed value means full screen, whereas without a key the
    // run is windowed. The height still falls back to 768.
    check("no Windowed: full screen", {800, 768, false, ""});

    // The two bytes would read as 600 (0x0258, low byte first); the expected height of 768 shows
    // that they are not used.
    storeSetting("Height", QByteArray("\x58\x02", 2)); // changed (ours): a 2-byte value counts as missing
    // For Windowed the length decides and not the stored type: four bytes are taken as a number.
    storeSetting("Windowed", QByteArray("\x01\x00\x00\x00", 4), 3); // four bytes of another type
    check("2-byte height, binary Windowed", {800, 768, true, ""});

    const QString longest(259, 'S');
    storeSetting("StatusString", platform::registry::RegistryValue::fromString(longest).data, 1);
    check("259 characters", {800, 768, true, longest});
    // One character over the limit drops the whole text instead of cutting it to 259.
    storeSetting("StatusString", platform::registry::RegistryValue::fromString(longest + 'S').data, 1);
    check("260 characters: empty", {800, 768, true, ""});

    storeDword("StatusStringVisible", 1);
    // Stored as the unsigned value 4294967291 and read back as the signed -5, so positions left of
    // the origin survive.
    storeDword("StatusStringXPos", std::uint32_t(-5));
    storeDword("StatusStringYPos", 40);
    storeDword("SwapTime", 0);
    const VuruvaSettings s = ReadVuruvaSettings();
    EXPECT_TRUE(s.statusStringVisible);
    EXPECT_EQ(s.statusStringX, -5);
    EXPECT_EQ(s.statusStringY, 40);
    EXPECT_TRUE(s.swapTime.present); // present even when 0
    EXPECT_EQ(s.swapTime.value, 0u);
}

// Both runs share one settings key, and the order matters: the live run starts from the 1280 by
// 720 that the export before it must have left alone.
TEST_F(VuruvaStartup, OnlyALiveRunStoresItsPictureSize) {
    storeDword("Width", 1280);
    storeDword("Height", 720);
    storeDword("Windowed", 1);
    VuruvaTrainer& exporter = makeTrainer();
    ASSERT_FALSE(exporter.Start({"7", "EN", "Ann", "01.02.2026", "/x/a.avi"}));
    EXPECT_EQ(exporter.State().settings.width, 512u); // the video's size, in memory
    EXPECT_EQ(exporter.State().settings.height, 384u);
    EXPECT_EQ(QuitAndExec(exporter), 0);
    // Changed: the next live run starts at its own size, not at 512 by 384.
    EXPECT_EQ(ReadVuruvaSettings().width, 1280u);
    EXPECT_EQ(ReadVuruvaSettings().height, 720u);

    VuruvaTrainer& live = makeTrainer();
    ASSERT_FALSE(live.Start({"7", "EN"}));
    EXPECT_EQ(live.State().settings.width, 1280u);
    // Stands for a size change during the run; the stored values are read only after Exec() has
    // returned.
    live.ResetDevice(QSize(640, 480));
    EXPECT_EQ(QuitAndExec(live), 0);
    const VuruvaSettings stored = ReadVuruvaSettings();
    EXPECT_EQ(stored.width, 640u);
    EXPECT_EQ(stored.height, 480u);
    EXPECT_TRUE(stored.windowed);
}

// The last three letters decide, without regard to case and without asking for a dot: "xjpg" and
// "png" count as pictures, while "a.jpeg" ends in "peg" and "e.png.txt" in "txt".
TEST(VuruvaPictures, NamesThatArePictures) {
    struct Case {
        const char* name;
        bool picture;
    };
    const Case cases[] = {
        {"a.jpeg", false}, {"xjpg", true},   {"b.PNG", true},      {"c.Tga", true}, {"png", true},
        {"ng", false},     {"d.gif", false}, {"e.png.txt", false}, {"f.dds", true}, {"g.hdr", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPictureName(c.name), c.picture) << c.name;
}

TEST_F(VuruvaStartup, PicturesInNameOrderWithoutRegardToCase) {
    writeFile("Images/a.jpeg");
    writeFile("Images/xjpg");
    writeFile("Images/C.bmp");
    writeFile("Images/notes.txt");
    PictureList pictures;
    ASSERT_TRUE(InitVuruvaPictures(folder(), pictures));
    EXPECT_EQ(pictures.Names(), QStringList({"A.jpg", "b.png", "C.bmp", "xjpg"}));
    EXPECT_EQ(pictures.NextPicturePath(), folder() + "/Images/A.jpg");
    // Steps over b.png, C.bmp and xjpg, the rest of the four names.
    for (int i = 0; i < 3; ++i)
        pictures.NextPicturePath();
    EXPECT_EQ(pictures.NextPicturePath(), folder() + "/Images/A.jpg"); // after the last, the first
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(VuruvaStartup, NoPicturesShowsTheMessageAndEndsBeforeAnyWindow) {
    // Takes away the fixture's pictures; the text file then gives the folder content that is not a
    // picture.
    std::filesystem::remove_all(m_dir.path() / "program" / "Images");
    writeFile("Images/readme.txt");
    VuruvaTrainer& trainer = makeTrainer();
    // The run ends with exit code 0 although it could not start; the message is the only sign of
    // the failure.
    EXPECT_EQ(trainer.Start({"7", "EN"}), std::optional<int>(0));
    EXPECT_EQ(trainer.Window(), nullptr);
    EXPECT_EQ(m_messages, std::vector<QString>({"Error: Images not found."}));
}

TEST_F(VuruvaStartup, TemporaryFolderIsPrivate) {
    const QString temporary = VuruvaTemporaryFolder(folder());
    EXPECT_TRUE(temporary.endsWith("/Vovoze")) << temporary.toStdString();
    EXPECT_TRUE(temporary.startsWith(QString::fromStdString(m_dir.file("tmp"))));
    // Masked to the permission bits, the folder must be open to its owner and to nobody else.
    EXPECT_EQ(std::filesystem::status(temporary.toStdString()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Without a usable temporary path the program folder serves.
    kvrtest::ScopedEnv blocked("TMPDIR", m_dir.write("tmpfile", "not a folder"));
    // TMPDIR now names a plain file, below which no folder can be made.
    EXPECT_EQ(VuruvaTemporaryFolder(folder()), folder());
}
