// The two examination positions: the choice after a patient is selected,
// stepping without wrap at both ends, and the patient folder of a row.
#include "app/ExaminationPositions.h"

#include <gtest/gtest.h>

namespace {

// The number in each path is the item's index, so a test can tell from the path where a step has
// landed: rec0 is the front of the list and rec2 the end of a list of three.
CExaminationList ListOf(int records) {
    CExaminationList list;
    for (int i = 0; i < records; ++i) {
        auto item = std::make_unique<CExaminationItem>();
        item->path = QStringLiteral("/p/rec%1.ecg").arg(i);
        list.push_back(std::move(item));
    }
    return list;
}

// One record fills the first position alone. From two records on both positions are set, and both
// start on the front record, not on neighbouring ones.
TEST(ExaminationPositions, ChoiceAfterAPatientIsSelected) {
    struct Case {
        int records;
        bool first;
        bool second;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}, Case{5, true, true}}) {
        SCOPED_TRACE(c.records);
        CExaminationList list = ListOf(c.records);
        // The positions are globals and the list of the previous case is already destroyed, so
        // they are cleared before the next choice. This also keeps an old value from passing for a
        // new one.
        g_posExamination1 = g_posExamination2 = CExaminationPosition();
        SetExaminationsForPatient(list);
        EXPECT_EQ(!g_posExamination1.IsNull(), c.first);
        EXPECT_EQ(!g_posExamination2.IsNull(), c.second);
        if (c.first) {
            EXPECT_EQ(g_posExamination1.Item(), list.front().get());
        }
        if (c.second) {
            EXPECT_EQ(g_posExamination2, g_posExamination1);
        }
    }
    // The last list is gone as well; without this the globals would go on referring to it in later
    // tests.
    g_posExamination1 = g_posExamination2 = CExaminationPosition();
}

// A step returns a new position and leaves the one it was called on alone, which is why head can
// still be compared after several steps. Stepping past either end gives a null position, and a
// null position stays null in both directions and has no item.
TEST(ExaminationPositions, SteppingStopsAtBothEnds) {
    CExaminationList list = ListOf(3);
    CExaminationPosition head = CExaminationPosition::Head(list);
    EXPECT_TRUE(head.GetPrev().IsNull());
    const CExaminationPosition oldest = head.GetNext().GetNext();
    EXPECT_EQ(oldest.Item()->path, QStringLiteral("/p/rec2.ecg"));
    EXPECT_TRUE(oldest.GetNext().IsNull());
    EXPECT_EQ(oldest.GetPrev().GetPrev(), head);
    EXPECT_TRUE(CExaminationPosition().GetNext().IsNull());
    EXPECT_TRUE(CExaminationPosition().GetPrev().IsNull());
    EXPECT_EQ(CExaminationPosition().Item(), nullptr);
    CExaminationList empty;
    EXPECT_TRUE(CExaminationPosition::Head(empty).IsNull());
}

// A patient row is its own folder. A record row gives the text before its last separator, slash or
// backslash, whatever the length of the extension; without a separator the result is empty. A day
// heading has no folder even when its path looks like one.
TEST(ExaminationPositions, PatientFolderOfARow) {
    struct Case {
        int kind;
        QString path;
        QString folder;
    };
    const Case cases[] = {
        {CLeftWndItem::kPatient, QStringLiteral("/data/Patients/Ann"), QStringLiteral("/data/Patients/Ann")},
        {CLeftWndItem::kHistoryRecord, QStringLiteral("/data/Patients/Ann/20240101120000.ecg"),
         QStringLiteral("/data/Patients/Ann")},
        {CLeftWndItem::kHistoryRecord, QStringLiteral("/data/Patients/Ann/20240101120000.longextension"),
         QStringLiteral("/data/Patients/Ann")},
        {CLeftWndItem::kHistoryRecord, QStringLiteral("C:\\Patients\\Bo\\20240101120000.r"),
         QStringLiteral("C:\\Patients\\Bo")},
        {CLeftWndItem::kHistoryRecord, QStringLiteral("norecord"), QString()},
        {CLeftWndItem::kDayHeading, QStringLiteral("/x/y"), QString()},
    };
    for (const Case& c : cases) {
        CLeftWndItem item;
        item.nKind = c.kind;
        item.pszPath = c.path;
        EXPECT_EQ(PatientFolderOf(item), c.folder) << c.path.toStdString();
    }
}

} // namespace
