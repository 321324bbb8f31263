// The left pane's selection road: from the focused row to the current item,
// the card, the examination list, both positions and the active page.
#include "app/shell/LeftWnd.h"

#include "app/ExaminationPositions.h"
#include "app/pages/TamberPage.h"
#include "app/shell/LeftListAdapter.h"
#include "app/shell/TamberView.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRKeyFile.h"

namespace {
constexpr UINT kPictureAvatarMale = 1031;
constexpr UINT kPictureAvatarFemale = 1032;
constexpr unsigned kCloseTries = 3;
constexpr DWORD kClosePauseMs = 1000;

QString ProfileValue(const CKVRKeyFile& profile, const char* key) {
    QString value;
    profile.Get(QLatin1String(key), value);
    return value;
}

// The date of a "dd.mm.yyyy" text; invalid for a shorter or impossible one.
COleDateTime BirthDateOf(const QString& text) {
    COleDateTime date;
    if (text.size() < 10) {
        date.SetStatus(COleDateTime::invalid);
        return date;
    }
    date.SetDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
    return date;
}
} // namespace

void CLeftWnd::SetCurrentItem(const CLeftWndItem* item) {
    delete m_pCurrentItem;
    m_pCurrentItem = nullptr;
    if (!item)
        return;
    auto* copy = new CLeftWndItem;
    copy->nKind = item->nKind;
    copy->nCount = item->nCount;
    copy->nNewMark = item->nNewMark;
    copy->date = item->date;
    copy->pszPath = item->pszPath;
    copy->pszName = item->pszName;
    copy->pszExtra = item->pszExtra;
    m_pCurrentItem = copy;
}

CTamberPage* CLeftWnd::ActivePage() const {
    auto* view = dynamic_cast<CTamberView*>(GetParent());
    return view && view->Sheet() ? dynamic_cast<CTamberPage*>(view->Sheet()->GetActivePage()) : nullptr;
}

void CLeftWnd::RefreshActivePage() {
    if (CTamberPage* page = ActivePage())
        page->RefreshAll();
}

void CLeftWnd::OnItemChanged(const NMLISTVIEW& change) {
    if (IsRecording())
        return;
    // Only the row that receives the focus; a focused row losing its
    // selection is announced too and must not load that row again.
    if (!(change.uChanged & LVIF_STATE) || !(change.uNewState & LVIS_FOCUSED) ||
        (change.uOldState & LVIS_FOCUSED))
        return;
    BeginWaitCursor();
    m_btnDelete.EnableWindow(TRUE);
    EnableRecordToggle();
    CLeftWndItem* item = m_rows->GetItemData(change.iItem);
    if (item && item->nKind != CLeftWndItem::kDayHeading) {
        SetCurrentItem(item);
        if (m_bPatientMode && item->nKind == CLeftWndItem::kPatient)
            LoadPatientRow(item);
        else if (!m_bPatientMode && item->nKind == CLeftWndItem::kHistoryRecord)
            LoadHistoryRow(*item);
    }
    EndWaitCursor();
}

void CLeftWnd::EnableRecordToggle() {
    auto* view = dynamic_cast<CTamberView*>(GetParent());
    if (m_nRecorderState != 0 && view && view->Sheet() &&
        view->Sheet()->RecordPage().m_btnRecord.GetSafeHwnd())
        view->Sheet()->RecordPage().m_btnRecord.EnableWindow(TRUE);
}

void CLeftWnd::LoadPatientRow(CLeftWndItem* item) {
    item->nNewMark = std::max(0, item->nNewMark - 1);
    LoadCard(item->pszPath);
    m_store.LoadExaminations(&m_examinations, item->pszPath);
    SetExaminationsForPatient(m_examinations);
    RefreshActivePage();
}

// Both positions on the record's examination (the newest when its file has
// vanished); examination 2 stays null for a single record.
void CLeftWnd::LoadHistoryRow(const CLeftWndItem& item) {
    const QString folder = PatientFolderOf(item);
    LoadCard(folder);
    m_store.LoadExaminations(&m_examinations, folder);
    auto at = std::find_if(m_examinations.begin(), m_examinations.end(),
                           [&](const auto& exam) { return exam->date == item.date; });
    const CExaminationPosition position = at == m_examinations.end()
                                              ? CExaminationPosition::Head(m_examinations)
                                              : CExaminationPosition(m_examinations, at);
    g_posExamination1 = position;
    g_posExamination2 = m_examinations.size() < 2 ? CExaminationPosition() : position;
    RefreshActivePage();
}

// Both views show the present date for an invalid birth date: leaving the
// previous patient's date on this patient's card would show a wrong date.
void CLeftWnd::LoadCard(const QString& folder) {
    CKVRKeyFile profile;
    profile.Load(folder + QStringLiteral("/patient.profile"), 1, 0);
    m_editName.SetWindowText(ProfileValue(profile, "Name"));
    m_editMail.SetWindowText(ProfileValue(profile, "Mail"));
    m_btnGender.SetCheck(
        ProfileValue(profile, "Gender").compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    const COleDateTime birth = BirthDateOf(ProfileValue(profile, "BDate"));
    m_date.SetTime(birth.GetStatus() == COleDateTime::valid ? birth : COleDateTime::GetCurrentTime());
    LoadPhoto(folder, ProfileValue(profile, "Photo"));
    profile.Close(kCloseTries, kClosePauseMs);
    InvalidateRect(&m_rcCard, FALSE);
}

void CLeftWnd::LoadPhoto(const QString& folder, const QString& value) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_pPhoto.reset();
    const QString path = CPatientStore::PhotoPath(folder, value);
    if (!path.isEmpty())
        m_pPhoto.reset(Gdiplus::Image::FromFile(path));
    if (!m_pPhoto)
        m_pPhoto.reset(
            LoadPngResource(m_btnGender.GetCheck() == 1 ? kPictureAvatarFemale : kPictureAvatarMale));
}

void CLeftWnd::EnsureSelection() {
    const int count = m_list.GetItemCount();
    if (count == 0)
        return;
    const int mark = m_list.GetSelectionMark();
    if (mark < 0 || mark >= count)
        SelectRow(0);
    else if (!m_list.GetItemState(mark, LVIS_SELECTED))
        SelectRow(mark);
}

void CLeftWnd::SelectRow(int row) {
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
