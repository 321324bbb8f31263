// The left pane's lists over a database made by the test: the patient view's
// order and selection road, the history view with its day headings, the
// search edit, the list keys and the history index written at exit.
#include "ShellFixture.h"

#include "app/ExaminationPositions.h"
#include "app/HistoryIndex.h"
#include "app/pages/TamberPage.h"
#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"

#include "platform/datetime/OleDateTimeSpan.h"

#include <QDir>
#include <QFile>

namespace kvrtest {
namespace {

// Stands in for the page beside the pane and counts its RefreshAll calls, so a test can tell one
// refresh per selection from none or two.
class CountingPage : public CTamberPage {
public:
    int refreshes = 0;
    void RefreshAll() override { ++refreshes; }
};

// Overrides the pane's virtual hooks: what would ask the frame or open a dialog becomes a flag the
// test sets or a counter it reads. The list, selection and history code under test stays that of
// CLeftWnd.
class ListPane : public CLeftWnd {
public:
    CountingPage page;
    BOOL recording = FALSE;
    int newPatients = 0;
    int deletes = 0;
    int menus = 0;

protected:
    BOOL IsRecording() const override { return recording; }
    // The hook is const but hands out a page that can be changed, so the cast is needed for a page
    // held by value.
    CTamberPage* ActivePage() const override { return const_cast<CountingPage*>(&page); }
    void OnNewPatient() override { ++newPatients; }
    void OnDelete() override { ++deletes; }
    void OnSettingsMenu() override { ++menus; }
};

struct Patient {
    const char* name;
    const char* birthDate;
    const char* gender;
    const char* photo;
    std::vector<double> recordHoursAgo; // newest first
};

class LeftPaneListTest : public ShellTest {
protected:
    // Points the global folders at the test's own directory. The pane is not created here: it
    // fills its list and chooses a patient while being created, so a test has to make its database
    // before it calls Open.
    void SetUp() override {
        m_savedDatabase = g_databaseFolder;
        m_savedData = g_dataFolder;
        g_databaseFolder = QString::fromStdString(m_dir.file("Database"));
        g_dataFolder = QString::fromStdString(m_dir.file("Data"));
        QDir().mkpath(g_databaseFolder);
        QDir().mkpath(g_dataFolder);
    }
    // The pane goes first, as the parent's child and because it writes the history index while
    // being destroyed; the globals must still name the test's folders at that moment. The handle
    // checks cover tests that never open the pane or destroy it themselves.
    void TearDown() override {
        if (pane.GetSafeHwnd())
            pane.DestroyWindow();
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
        g_databaseFolder = m_savedDatabase;
        g_dataFolder = m_savedData;
    }

    // Boris (3 records, 31 February), Carl (none), anna (one, short date, a
    // photo outside her folder).
    void MakeDatabase() {
        boris = Make({"Boris", "31.02.2000", "M", "", {1.0, 30.0, 50.0}});
        carl = Make({"Carl", "05.06.1990", "M", "", {}});
        anna = Make({"anna", "1.2.2000", "F", "../x.png", {2.0}});
    }
    // Creates the patient through the store, then reopens the profile to add the two values that
    // CreatePatient is not given here. The mail address is built from the name, which the
    // selection test relies on. The returned folder is what the tests compare with an item's
    // pszPath.
    QString Make(const Patient& patient) {
        const QString folder = CPatientStore::CreatePatient(QString::fromLatin1(patient.name),
                                                            QString::fromLatin1(patient.birthDate),
                                                            QString::fromLatin1(patient.gender), QString());
        CKVRKeyFile profile;
        profile.Load(folder + "/patient.profile", 1, 0);
        profile.Set("Mail", QString::fromLatin1(patient.name) + "@example.org",
                    CKVRKeyFile::kScrambledMarker);
        profile.Set("Photo", QString::fromLatin1(patient.photo), CKVRKeyFile::kScrambledMarker);
        profile.Close(3, 0);
        // Walks the list backwards so that the index receives the oldest record first, as it would
        // in use: for Boris 50, 30 and then 1 hour ago.
        for (auto it = patient.recordHoursAgo.rbegin(); it != patient.recordHoursAgo.rend(); ++it)
            AddToHistoryIndex(Record(folder, *it));
        return folder;
    }
    // Writes a one-byte record whose file name carries its time, day first, to the second. Two
    // records of one folder therefore need different seconds, or the second would overwrite the
    // first.
    static QString Record(const QString& folder, double hoursAgo) {
        // The span is counted in days, so 30 hours become 1.25.
        const COleDateTime when = COleDateTime::GetCurrentTime() - COleDateTimeSpan(hoursAgo / 24.0);
        const QString path = folder + "/" + when.Format("%d%m%Y%H%M%S") + "." +
                             DeviceTypeToExtension(CPatientStore::RecordKinds().front());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }
    // The parent must exist before the child pane can be created in it. Once this returns, the
    // list is filled and the first patient, if there is one, is already selected.
    void Open() {
        parent.Create(QString(), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 1000), nullptr, 0);
        ASSERT_TRUE(pane.Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 250, 900), &parent, CLeftWnd::kControlId));
    }
    QStringList RowTexts() const {
        QStringList texts;
        for (int i = 0; i < pane.m_list.GetItemCount(); ++i)
            texts << pane.m_list.GetItemText(i, 0);
        return texts;
    }
    // Gives the first selected row, or -1 when no row is selected.
    int Selected() const {
        for (int i = 0; i < pane.m_list.GetItemCount(); ++i)
            if (pane.m_list.GetItemState(i, LVIS_SELECTED))
                return i;
        return -1;
    }
    // Changes the state in the list control itself, so the pane learns of it through the list's
    // notification and not by a direct call. The tests check the outcome on the next line and so
    // need the pane to react at once. Selecting the row already selected is no change.
    void Select(int row) {
        pane.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Turns a position into its place in the pane's examination list by comparing item addresses.
    // A null position matches no item and gives -1, like one that points outside the list.
    int ExaminationIndex(const CExaminationPosition& position) {
        int index = 0;
        for (auto& item : pane.m_examinations) {
            if (item.get() == position.Item())
                return index;
            ++index;
        }
        return -1;
    }
    // Hands the key to the notification handler directly, so the test needs neither keyboard focus
    // nor a message loop.
    void SendKey(UINT key) {
        NMKEY press{};
        press.hdr.idFrom = CLeftWnd::kListId;
        press.hdr.code = NM_KEYDOWN;
        press.nVKey = key;
        LRESULT result = 0;
        pane.OnListNotify(&press.hdr, &result);
    }
    static bool IsToday(const COleDateTime& date) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        return date.GetYear() == now.GetYear() && date.GetMonth() == now.GetMonth() &&
               date.GetDay() == now.GetDay();
    }

    QString boris, carl, anna;
    CWnd parent;
    ListPane pane;
    QString m_savedDatabase, m_savedData;
};

// Ordinal order compares character codes: 'B' and 'C' come before the small 'a', so anna is last.
// An order that ignores case would put her first.
TEST_F(LeftPaneListTest, PatientsSortOrdinallyAndTheFirstIsChosen) {
    MakeDatabase();
    Open();
    EXPECT_EQ(RowTexts(), QStringList({"Boris", "Carl", "anna"}));
    EXPECT_EQ(Selected(), 0);
    ASSERT_NE(pane.GetCurrentItem(), nullptr);
    EXPECT_EQ(pane.GetCurrentItem()->pszPath, boris);
    EXPECT_EQ(pane.m_editName.GetWindowText(), "Boris");
}

TEST_F(LeftPaneListTest, SelectingAPatientLoadsCardExaminationsAndPositions) {
    MakeDatabase();
    Open();
    struct Case {
        int row;
        const char* name;
        int female;
        int examinations;
        int position1, position2; // indices in the list, -1: null
        bool today;               // the birth date shown is the present date
    };
    // Boris comes last because he is already selected after Open; starting with Carl makes each
    // case a real change of selection. One examination sets the first position only, while Boris's
    // three put both positions on the newest, index 0.
    const Case cases[] = {
        {1, "Carl", 0, 0, -1, -1, false},
        {2, "anna", 1, 1, 0, -1, true}, // "1.2.2000" is too short
        {0, "Boris", 0, 3, 0, 0, true}, // 31 February does not exist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int refreshes = pane.page.refreshes;
        Select(c.row);
        EXPECT_EQ(pane.page.refreshes, refreshes + 1);
        EXPECT_EQ(pane.GetCurrentItem()->pszName, QString(c.name));
        // The current item must be a different object from the one behind the row, even though
        // both stand for the same patient.
        EXPECT_NE(pane.GetCurrentItem(), pane.m_list.GetItemData(c.row)
                                             ? reinterpret_cast<CLeftWndItem*>(pane.m_list.GetItemData(c.row))
                                             : nullptr);
        EXPECT_EQ(pane.m_editName.GetWindowText(), QString(c.name));
        EXPECT_EQ(pane.m_editMail.GetWindowText(), QString(c.name) + "@example.org");
        EXPECT_EQ(pane.m_btnGender.GetCheck(), c.female);
        EXPECT_EQ(static_cast<int>(pane.m_examinations.size()), c.examinations);
        EXPECT_EQ(ExaminationIndex(g_posExamination1), c.position1);
        EXPECT_EQ(ExaminationIndex(g_posExamination2), c.position2);
        COleDateTime shown;
        pane.m_date.GetTime(shown);
        EXPECT_EQ(IsToday(shown), c.today);
        EXPECT_NE(pane.m_pPhoto, nullptr); // the default avatar, also for "../x.png"
    }
    // Boris, shown with the present date, was selected last, so Carl's date has to replace it.
    // Month 6 proves that "05.06.1990" is read day first.
    COleDateTime shown;
    Select(1);
    pane.m_date.GetTime(shown);
    EXPECT_EQ(shown.GetYear(), 1990);
    EXPECT_EQ(shown.GetMonth(), 6);
}

// Each selection lowers the mark by one, 2 to 1 to 0, and it then stays at 0. Row 0 is selected in
// between because selecting Carl twice in a row would be no change. The item pointer is kept
// throughout, so selecting must not rebuild the list.
TEST_F(LeftPaneListTest, TheNewMarkIsLoweredInThePatientViewOnly) {
    MakeDatabase();
    Open();
    auto* carlItem = reinterpret_cast<CLeftWndItem*>(pane.m_list.GetItemData(1));
    carlItem->nNewMark = 2;
    Select(1);
    EXPECT_EQ(carlItem->nNewMark, 1);
    Select(0);
    Select(1);
    EXPECT_EQ(carlItem->nNewMark, 0);
    Select(0);
    Select(1);
    EXPECT_EQ(carlItem->nNewMark, 0);
}

// Boris is loaded before the recording starts. Selecting Carl afterwards must leave the page, the
// current item, the card and the three examinations as they were.
TEST_F(LeftPaneListTest, NothingChangesWhileRecording) {
    MakeDatabase();
    Open();
    pane.recording = TRUE;
    const int refreshes = pane.page.refreshes;
    Select(1);
    EXPECT_EQ(pane.page.refreshes, refreshes);
    EXPECT_EQ(pane.GetCurrentItem()->pszPath, boris);
    EXPECT_EQ(pane.m_editName.GetWindowText(), "Boris");
    EXPECT_EQ(pane.m_examinations.size(), 3u);
}

TEST_F(LeftPaneListTest, HistoryViewGroupsRecordsUnderDaysAndSelectsTheRecord) {
    MakeDatabase();
    Open();
    pane.m_bPatientMode = FALSE;
    pane.ShowHistoryList();
    // Records at 1 and 2 hours may straddle midnight; count headings instead.
    int headings = 0, records = 0;
    for (int i = 0; i < pane.m_list.GetItemCount(); ++i) {
        const auto* item = reinterpret_cast<const CLeftWndItem*>(pane.m_list.GetItemData(i));
        (item->nKind == CLeftWndItem::kDayHeading ? headings : records)++;
    }
    // Two headings are the least: at 04:00 the records of 30 and 50 hours ago fall on one day, at
    // 22:00 and 02:00, and the two recent ones on today. Four are the most: at 01:30 all four
    // records lie on different days.
    EXPECT_EQ(records, 4);
    EXPECT_GE(headings, 2);
    EXPECT_LE(headings, 4);
    // Boris was selected: his newest record is chosen.
    const auto* chosen = reinterpret_cast<const CLeftWndItem*>(pane.m_list.GetItemData(Selected()));
    EXPECT_EQ(PatientFolderOf(*chosen), boris);
    // His oldest record: both positions on it, not on the newest.
    int oldest = -1;
    // The list runs from the newest record to the oldest, so the last match that overwrites the
    // variable is Boris's oldest.
    for (int i = 0; i < pane.m_list.GetItemCount(); ++i) {
        const auto* item = reinterpret_cast<const CLeftWndItem*>(pane.m_list.GetItemData(i));
        if (item->nKind == CLeftWndItem::kHistoryRecord && PatientFolderOf(*item) == boris)
            oldest = i;
    }
    // The examinations are also ordered newest first, which makes the oldest of three index 2.
    Select(oldest);
    EXPECT_EQ(ExaminationIndex(g_posExamination1), 2);
    EXPECT_EQ(ExaminationIndex(g_posExamination2), 2);
    COleDateTime shown;
    pane.m_date.GetTime(shown);
    EXPECT_TRUE(IsToday(shown)); // not Carl's or anyone's previous date
    // Back to the patient view: Boris is chosen again.
    pane.m_bPatientMode = TRUE;
    pane.ReloadList();
    EXPECT_EQ(RowTexts(), QStringList({"Boris", "Carl", "anna"}));
    EXPECT_EQ(Selected(), 0);
}

TEST_F(LeftPaneListTest, AVanishedRecordSelectsTheNewestExamination) {
    MakeDatabase();
    Open();
    pane.m_bPatientMode = FALSE;
    pane.ShowHistoryList();
    int oldest = -1;
    for (int i = 0; i < pane.m_list.GetItemCount(); ++i) {
        const auto* item = reinterpret_cast<const CLeftWndItem*>(pane.m_list.GetItemData(i));
        if (item->nKind == CLeftWndItem::kHistoryRecord && PatientFolderOf(*item) == boris)
            oldest = i;
    }
    // The file is removed after the list was built, so the row still names a path that no longer
    // exists. Selecting it reads the examinations anew, finds two, and with no match for the row
    // both positions fall back to index 0.
    QFile::remove(reinterpret_cast<const CLeftWndItem*>(pane.m_list.GetItemData(oldest))->pszPath);
    Select(oldest);
    EXPECT_EQ(pane.m_examinations.size(), 2u);
    EXPECT_EQ(ExaminationIndex(g_posExamination1), 0);
    EXPECT_EQ(ExaminationIndex(g_posExamination2), 0);
}

TEST_F(LeftPaneListTest, SearchJumpsToAPrefixAndRefusesAMismatch) {
    MakeDatabase();
    Open();
    struct Step {
        const char* typed;
        const char* shown;
        int selected;
    };
    // The steps build on each other. No name begins with "anx", so the edit returns to "an" and
    // anna stays selected; "c" finds "Carl" because case is ignored; clearing the edit leaves the
    // selection where it was.
    const Step steps[] = {{"a", "a", 2}, {"an", "an", 2}, {"anx", "an", 2}, {"c", "c", 1}, {"", "", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        pane.m_editSearch.SetWindowText(s.typed);
        pane.OnSearchChange();
        EXPECT_EQ(pane.m_editSearch.GetWindowText(), QString(s.shown));
        EXPECT_EQ(Selected(), s.selected);
    }
    EXPECT_TRUE(pane.m_strSearch.isEmpty());
}

// The first row is a day heading, and its first two characters are typed. A heading may match the
// search but must not become the selection, so the test checks the kind of the selected row and
// not its number.
TEST_F(LeftPaneListTest, SearchOnADayHeadingTakesTheRecordBelow) {
    MakeDatabase();
    Open();
    pane.m_bPatientMode = FALSE;
    pane.ShowHistoryList();
    const QString heading = pane.m_list.GetItemText(0, 0);
    pane.m_editSearch.SetWindowText(heading.left(2));
    pane.OnSearchChange();
    const int row = Selected();
    ASSERT_GE(row, 0);
    EXPECT_EQ(reinterpret_cast<const CLeftWndItem*>(pane.m_list.GetItemData(row))->nKind,
              CLeftWndItem::kHistoryRecord);
}

TEST_F(LeftPaneListTest, ListKeysRunTheirCommandsAndMoves) {
    MakeDatabase();
    Open();
    SendKey(VK_INSERT);
    SendKey(VK_DELETE);
    SendKey(VK_DELETE);
    EXPECT_EQ(pane.newPatients, 1);
    EXPECT_EQ(pane.deletes, 2);
    NMHDR click{};
    click.code = NM_RCLICK;
    LRESULT result = 0;
    pane.OnListNotify(&click, &result);
    EXPECT_EQ(pane.menus, 1);
    SendKey(VK_RETURN);
    // The card opens over time on a timer, so right after the key only its target height may have
    // changed; a card already open is accepted too.
    EXPECT_TRUE(pane.m_cardHeight.GetTarget() > g_fCardHeightClosed || pane.m_bCardOpen);
}

TEST_F(LeftPaneListTest, EnsureSelectionKeepsARowSelected) {
    MakeDatabase();
    Open();
    Select(2);
    // The mask names only the selected state, so row 2 keeps the focus. The following assertion
    // makes sure that the row is really unselected before the click has to bring it back.
    pane.m_list.SetItemState(2, 0, LVIS_SELECTED);
    ASSERT_EQ(Selected(), -1);
    NMHDR click{};
    click.code = NM_CLICK;
    LRESULT result = 0;
    pane.OnListNotify(&click, &result);
    EXPECT_EQ(Selected(), 2);
}

// Without patients or records both views must cope with an empty list and a null current item.
TEST_F(LeftPaneListTest, AnEmptyDatabaseKeepsThePatientView) {
    Open();
    EXPECT_EQ(pane.m_list.GetItemCount(), 0);
    pane.m_bPatientMode = FALSE;
    pane.ShowHistoryList();
    EXPECT_EQ(pane.m_list.GetItemCount(), 0);
    EXPECT_EQ(pane.GetCurrentItem(), nullptr);
}

TEST_F(LeftPaneListTest, PicturesOfBothViewsAreWritten) {
    MakeDatabase();
    Open();
    // The row height depends on the view, 40 pixels for patients and 20 for history, so the layout
    // runs again after the switch.
    pane.LayoutControls();
    EXPECT_EQ(pane.m_list.GetRowHeight(), 40);
    EXPECT_TRUE(pane.grab().save("left-pane-patients.png"));
    pane.m_bPatientMode = FALSE;
    pane.ShowHistoryList();
    pane.LayoutControls();
    EXPECT_EQ(pane.m_list.GetRowHeight(), 20);
    EXPECT_TRUE(pane.grab().save("left-pane-history.png"));
}

// Text that is empty, not a number or not above zero gives 365 days; a positive number is taken as
// it is.
TEST(LeftPaneHistoryDays, SettingTexts) {
    const std::pair<const char*, int> cases[] = {
        {"", 365}, {"0", 365}, {"-3", 365}, {"abc", 365}, {"30", 30}};
    for (const auto& [text, days] : cases)
        EXPECT_EQ(CLeftWnd::HistoryDaysFor(text), days) << text;
}

TEST_F(LeftPaneListTest, TheIndexKeepsRecordsInRangeAndAddedOnesAtExit) {
    const QString folder = CPatientStore::CreatePatient("Boris", "01.01.2000", "M", QString());
    const double hoursAgo[] = {24.0 * 90, 24.0 * 80, 24.0 * 70, 24.0 * 3, 24.0 * 2}; // keys 1-5
    QStringList kept;
    for (double h : hoursAgo) {
        const QString path = Record(folder, h);
        AddToHistoryIndex(path);
        // Matches the limit of 30 days set below: 72 and 48 hours are under 720 and stay, while 70
        // days are 1680 hours and drop out.
        if (h < 24.0 * 30)
            kept << HistoryIndexValue(path);
    }
    // Has to be stored before Open, since the pane reads the history within the limit while it is
    // being created.
    SetProductValue("HistoryDaysLimit", "30");
    Open();
    EXPECT_EQ(pane.m_history.size(), 2u);
    // These records are not passed to AddToHistoryIndex, so they can reach the index only through
    // the pane.
    for (double h : {1.5, 1.0, 0.5}) {
        const QString path = Record(folder, h);
        ASSERT_NE(pane.AddRecordItem(path, COleDateTime::GetCurrentTime(), "row", QString()), nullptr);
        kept << HistoryIndexValue(path);
    }
    // Destroying the window writes the index, which is then read back from its file.
    pane.DestroyWindow();
    CKVRKeyFile index;
    ASSERT_TRUE(index.Load(HistoryIndexPath(), 1, 0));
    QStringList stored;
    QString value;
    // Reads keys from 1 up to the first that is missing. A key with an empty value is skipped and
    // does not end the loop. The comparison also checks the order: kept records first, then the
    // added ones.
    for (int key = 1; index.Get(QString::number(key), value); ++key)
        if (!value.isEmpty())
            stored << value;
    EXPECT_EQ(stored, kept);
}

} // namespace
} // namespace kvrtest
