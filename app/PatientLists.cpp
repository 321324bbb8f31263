// The list operations of CPatientStore: the patient list, the examination
// list and the history list.
#include "app/PatientStore.h"

#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/RecordTimeStamp.h"
#include "KVRSDK/StartupGlobals.h"
#include "app/ArchiveEntryPath.h"
#include "app/HistoryIndex.h"
#include "platform/datetime/OleDateTimeSpan.h"
#include "platform/shell/FileFind.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

constexpr unsigned kCloseTries = 3;
constexpr DWORD kClosePauseMs = 1000;
constexpr UINT kBadgeRed = 417;
constexpr UINT kBadgeYellow = 418;
constexpr UINT kBadgeGreen = 419;
// Dates count in days, so this is about 0.0000058. It absorbs rounding between equal stamps, while
// stamps one second apart still differ.
constexpr double kHalfSecondInDays = 0.5 / 86400.0;

QString readValue(const CKVRKeyFile& file, const char* key) {
    QString value;
    file.Get(QLatin1String(key), value);
    return value;
}

// The profile of a patient folder, found as the platform compares names;
// empty when the folder has none.
QString profileOf(const QString& folder, const std::vector<FolderEntry>& listing) {
    const auto found = MatchingFiles(listing, QStringLiteral("patient.profile"));
    // Uses the name as it is stored in the folder, so a profile spelled in other letter case still
    // opens.
    return found.empty() ? QString() : folder + QLatin1Char('/') + found.front()->name;
}

// Builds the row of one patient from its profile and the folder listing the caller already has, so
// the folder is not listed again for the record count. nKind is left as CLeftWndItem sets it up.
std::unique_ptr<CLeftWndItem> patientItem(const QString& folder, const QString& profilePath,
                                          const std::vector<FolderEntry>& listing) {
    auto item = std::make_unique<CLeftWndItem>();
    item->pszPath = folder;
    CKVRKeyFile profile;
    profile.Load(profilePath, 1, 0);
    item->pszName = readValue(profile, "Name");
    // After the test below, the text is non-null even for a profile without a branch.
    item->pszExtra = readValue(profile, "Filial");
    if (item->pszExtra.isNull())
        item->pszExtra = QLatin1String("");
    // Only the exact value "F" selects the female avatar; a missing or other value passes FALSE to
    // LoadAvatar.
    const bool female = readValue(profile, "Gender") == QLatin1String("F");
    const QString photo = CPatientStore::PhotoPath(folder, readValue(profile, "Photo"));
    item->SetImage(CPatientStore::LoadAvatar(photo, female ? TRUE : FALSE));
    item->nCount = CPatientStore::CountRecords(listing);
    profile.Close(kCloseTries, kClosePauseMs);
    return item;
}

// The time stamp read from the first 14 characters of a name, each field
// from its leading digits (a field beyond the end of a short name reads as
// 0); false when the fields form no real date and time.
bool readStamp(const QString& name, COleDateTime* date) {
    *date = ReadTimeStampFields(name.left(14));
    // *date has been overwritten even when this is false.
    return date->GetStatus() == COleDateTime::valid;
}

// The stamp of an index value: the text between its first separator and its
// last point when both stand after the first character in that order, else
// the value itself.
QString stampOf(const QString& value) {
    // The search starts at 1, so a leading separator is passed over. In "12\20240131093000.abc"
    // the separator is at 2 and the point at 17, which leaves the 14 digits between them.
    const qsizetype slash = value.indexOf(QLatin1Char('\\'), 1);
    const qsizetype dot = value.lastIndexOf(QLatin1Char('.'));
    if (slash >= 1 && dot >= 1 && slash < dot)
        return value.mid(slash + 1, dot - slash - 1);
    return value;
}

// The record file an index value names, inside the database folder; empty
// when the value leads elsewhere.
QString recordPathOf(QString value) {
    // Brings the value to single backslashes without a leading one before it is resolved:
    // "//12///a.abc" becomes "12\a.abc". The loop repeats because one pass over a longer run can
    // still leave a pair.
    value.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (value.contains(QStringLiteral("\\\\")))
        value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    // Runs of separators are already collapsed, so at most one stands in front.
    if (value.startsWith(QLatin1Char('\\')))
        value.remove(0, 1);
    QString path;
    return ResolveEntryPath(g_databaseFolder, value, false, &path) ? path : QString();
}

// Null when the record has no readable summary or its score has no badge; the row then shows no
// picture of its own.
std::unique_ptr<Gdiplus::Image> badgeFor(const QString& recordPath) {
    KVR_SUMMARY summary{};
    if (!GetRecordSummary(QFile::encodeName(recordPath).toStdString(), &summary))
        return nullptr;
    const UINT id = CPatientStore::BadgeForScore(summary.totalScore);
    return id ? std::unique_ptr<Gdiplus::Image>(LoadPngResource(id)) : nullptr;
}

// Builds the row for one index value, or returns null when the file is gone, the stamp is no real
// date or the record is older than limit. These tests come first, so the summary and the profile
// are read just for rows that will be offered to the list.
std::unique_ptr<CLeftWndItem> historyItem(const QString& value, const COleDateTime& limit) {
    const QString path = recordPathOf(value);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    COleDateTime date;
    // The time comes from the index value, not from the file's own dates.
    if (!readStamp(stampOf(value), &date) || date < limit)
        return nullptr;
    auto item = std::make_unique<CLeftWndItem>();
    item->nKind = CLeftWndItem::kHistoryRecord;
    item->date = date;
    item->pszPath = path;
    item->SetImage(badgeFor(path));
    QString name;
    CKVRKeyFile profile;
    // The patient's name is taken from the profile in the folder that holds the record.
    profile.ReadKey(QStringLiteral("Name"), &name,
                    path.left(path.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/patient.profile"));
    item->pszName = date.Format(QStringLiteral("%H:%M ")) + name;
    return item;
}

} // namespace

// Adds to whatever the list holds, so FreeListItems has to run before a refill or the patients
// appear twice. Folders without a profile are passed over.
void CPatientStore::FillPatientList(CLeftListRows* list) const {
    for (const FolderEntry& entry : ListFolder(g_databaseFolder)) {
        if (!entry.isFolder)
            continue;
        const QString folder = g_databaseFolder + QLatin1Char('/') + entry.name;
        const std::vector<FolderEntry> listing = ListFolder(folder);
        const QString profile = profileOf(folder, listing);
        if (profile.isEmpty())
            continue;
        std::unique_ptr<CLeftWndItem> item = patientItem(folder, profile, listing);
        // Copied first: the order in which call arguments are evaluated is not fixed, and after
        // release() item is null and could not supply the text.
        const QString name = item->pszName;
        // Each row goes in at the top, so the list shows the folders in the reverse of the
        // listing's order.
        list->InsertItem(0, name, item.release()); // the row owns the item now
        list->FitColumn();
    }
}

void CPatientStore::LoadExaminations(CExaminationList* list, const QString& folder) const {
    list->clear();
    // Without this test the pattern would begin with "/" and search the root folder.
    if (folder.isEmpty())
        return;
    for (int kind : RecordKinds()) {
        // Fourteen question marks stand for the time stamp that makes up the file name before its
        // extension.
        const QString pattern = folder + QStringLiteral("/??????????????.") + DeviceTypeToExtension(kind);
        for (const platform::shell::FoundEntry& entry : platform::shell::FindFiles(pattern)) {
            if (entry.isFolder)
                continue;
            COleDateTime date;
            if (!readStamp(entry.name, &date))
                continue;
            auto item = std::make_unique<CExaminationItem>();
            item->date = date;
            item->path = folder + QLatin1Char('/') + entry.name;
            // Sorting on insertion merges the files of all record kinds into one list, newest
            // first.
            InsertByDate(list, std::move(item));
        }
    }
}

void CPatientStore::LoadHistory(CHistoryList* list, int days) const {
    list->clear();
    // Counts back whole days from the present moment, not from midnight: with days 1 at 15:00, a
    // record of 14:00 yesterday is left out.
    const COleDateTime limit = COleDateTime::GetCurrentTime() - COleDateTimeSpan(days, 0, 0, 0);
    CKVRKeyFile index;
    index.Load(HistoryIndexPath(), 1, 0);
    unsigned count = 0;
    // Keys are consecutive numbers from 1; the first missing one ends the count, so entries behind
    // a gap are not seen.
    for (QString value; index.Get(QString::number(count + 1), value);)
        count++;
    // Runs from the highest number down, so of two entries with the same time the higher-numbered
    // one is kept. number stops at 0, and an empty index skips the loop.
    for (unsigned number = count; number >= 1; number--) {
        QString value;
        index.Get(QString::number(number), value);
        if (value.isEmpty())
            continue;
        std::unique_ptr<CLeftWndItem> item = historyItem(value, limit);
        if (item)
            InsertByDateUnique(list, &item); // a refused item is dropped here
    }
    index.Close(kCloseTries, kClosePauseMs);
}

CExaminationList::iterator CPatientStore::InsertByDate(CExaminationList* list,
                                                       std::unique_ptr<CExaminationItem> item) {
    auto at = list->begin();
    // Stops at the first strictly older item, so an item of equal date goes behind those already
    // there and duplicates are kept.
    while (at != list->end() && !((*at)->date < item->date))
        ++at;
    return list->insert(at, std::move(item));
}

// Needs a list sorted newest first and keeps it so. On TRUE the list owns the item and *item is
// null; on FALSE *item still belongs to the caller.
BOOL CPatientStore::InsertByDateUnique(CHistoryList* list, std::unique_ptr<CLeftWndItem>* item) {
    auto at = list->begin();
    for (; at != list->end(); ++at) {
        // Tested before the order, so an existing item that is older by less than half a second
        // also counts as a duplicate. Those behind the insertion point are older still and need no
        // check.
        if (std::abs(double((*at)->date) - double((*item)->date)) < kHalfSecondInDays)
            return FALSE;
        if ((*at)->date < (*item)->date)
            break;
    }
    list->insert(at, std::move(*item));
    return TRUE;
}

UINT CPatientStore::BadgeForScore(double totalScore) {
    // Written as a negation so that NaN, like a negative score, gives no badge.
    if (!(totalScore >= 0))
        return 0;
    // The limits belong to the lower badge: 33 is red, 33.5 and 66 are yellow, 66.5 is green.
    return totalScore <= 33 ? kBadgeRed : totalScore <= 66 ? kBadgeYellow : kBadgeGreen;
}

BOOL CPatientStore::FreeListItems(CLeftListRows* list) const {
    const int rows = list->GetItemCount();
    if (rows == 0)
        return TRUE;
    for (int row = 0; row < rows; row++) {
        CLeftWndItem* item = list->GetItemData(row);
        // History records belong to their CHistoryList, which would delete them a second time. The
        // other items were released to their rows by FillPatientList or its like and have no other
        // owner.
        if (item && item->nKind != CLeftWndItem::kHistoryRecord)
            delete item;
    }
    // Comes after the loop, because the rows hold the pointers that the loop needs.
    list->DeleteAllItems();
    return TRUE;
}
