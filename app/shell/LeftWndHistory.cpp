// The left pane's history: the history list and its index file, the history
// view with its day headings, and the search edit.
#include "app/shell/LeftWnd.h"

#include "app/ExaminationDate.h"
#include "app/ExaminationPositions.h"
#include "app/HistoryIndex.h"
#include "app/shell/LeftListAdapter.h"

#include "KVRSDK/EventLog.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"

namespace {
constexpr int kDefaultHistoryDays = 365;
constexpr int kHistoryRowHeight = 20;

// The time of day is ignored: 23:59 and 00:01 of the next day are different days.
bool SameDay(const COleDateTime& a, const COleDateTime& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}
} // namespace

int CLeftWnd::HistoryDaysFor(const QString& setting) {
    bool ok = false;
    const int days = setting.trimmed().toInt(&ok);
    // " 30 " gives 30; "0", "-5" and "abc" give the default of 365, as does a number too large for
    // an int.
    return ok && days >= 1 ? days : kDefaultHistoryDays;
}

void CLeftWnd::LoadHistoryList() {
    const QString setting =
        RegReadString(QStringLiteral("HistoryDaysLimit"), QString::fromLatin1(kProductSection));
    m_store.LoadHistory(&m_history, HistoryDaysFor(setting));
}

// The index is written without a report to the user; a failure leaves a
// line in the event log.
void CLeftWnd::SaveHistoryIndex() {
    if (!RewriteHistoryIndex(m_history))
        KVR_LOG_EVENT(QStringLiteral("The history index could not be rewritten"));
    // The records are freed only after the index was written from them, and also when writing
    // failed.
    m_history.clear();
}

CLeftWndItem* CLeftWnd::AddRecordItem(const QString& path, const COleDateTime& date, const QString& text,
                                      const QString& extra) {
    // A failure here is only logged; the record still enters the list in memory.
    if (!AddToHistoryIndex(path))
        KVR_LOG_EVENT(QStringLiteral("The history index could not take %1"), path);
    auto item = std::make_unique<CLeftWndItem>();
    item->nKind = CLeftWndItem::kHistoryRecord;
    item->date = date;
    item->pszPath = path;
    item->pszName = text;
    item->pszExtra = extra.isEmpty() ? QString() : extra;
    // Taken before the move empties the smart pointer. m_history keeps ownership, so the returned
    // pointer is valid only while the record stays in that list.
    CLeftWndItem* added = item.get();
    m_history.push_front(std::move(item));
    return added;
}

void CLeftWnd::ShowHistoryList() {
    g_clickSound.Play();
    if (m_list.GetItemCount() == 0)
        return;
    BeginWaitCursor();
    const int selected = m_list.GetSelectionMark();
    const CLeftWndItem* selectedItem = selected >= 0 ? m_rows->GetItemData(selected) : nullptr;
    // The path is copied before RecreateList replaces the rows. The mark alone is not enough: the
    // row must also be selected.
    const QString remembered =
        selectedItem && m_list.GetItemState(selected, LVIS_SELECTED) ? selectedItem->pszPath : QString();
    RecreateList(kHistoryRowHeight);
    int chosen = -1;
    const CLeftWndItem* lastHeading = nullptr;
    for (const auto& record : m_history) {
        // The records are ordered by date, so those of one day are neighbours and a heading is due
        // whenever the day changes. Two records of 5 May and one of 4 May give heading, record,
        // record, heading, record.
        if (!lastHeading || !SameDay(record->date, lastHeading->date)) {
            auto* heading = new CLeftWndItem;
            heading->nKind = CLeftWndItem::kDayHeading;
            heading->date = record->date;
            heading->pszName = FormatExaminationDate(record->date, TRUE);
            m_rows->InsertItem(m_rows->GetItemCount(), heading->pszName, heading);
            FitListColumn();
            lastHeading = heading;
        }
        const int row = m_rows->GetItemCount();
        // The row only borrows the record, which m_history owns, whereas a heading was allocated
        // for its row alone.
        m_rows->InsertItem(row, record->pszName, record.get());
        FitListColumn();
        if (chosen < 0 && !remembered.isEmpty() &&
            PatientFolderOf(*record).compare(remembered, Qt::CaseInsensitive) == 0)
            chosen = row;
    }
    m_list.SetFocus();
    if (m_list.GetItemCount() > 0) {
        // Row 0 is always a day heading, so without a remembered patient the choice falls on row
        // 1, the newest record.
        const int row = chosen >= 0 ? chosen : 1;
        SelectRow(row);
        m_list.EnsureVisible(row, FALSE);
    } else {
        m_btnDelete.EnableWindow(FALSE);
    }
    EndWaitCursor();
}

void CLeftWnd::OnSearchChange() {
    const QString text = m_editSearch.GetWindowText();
    if (text.isEmpty()) {
        m_strSearch.clear();
        return;
    }
    LVFINDINFO find;
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = text;
    int row = m_list.FindItem(&find, -1);
    if (row < 0) {
        // With "an" accepted and "anx" matching nothing, the edit goes back to "an" with the caret
        // at its end. This raises EN_CHANGE and enters this method again.
        m_editSearch.SetWindowText(m_strSearch);
        m_editSearch.SetSel(static_cast<int>(m_strSearch.size()), static_cast<int>(m_strSearch.size()));
        return;
    }
    const CLeftWndItem* item = m_rows->GetItemData(row);
    // A heading that matches passes the selection on to the record below it.
    if (item && item->nKind == CLeftWndItem::kDayHeading && row + 1 < m_list.GetItemCount())
        ++row;
    m_strSearch = text;
    m_list.EnsureVisible(row, FALSE);
    SelectRow(row);
}
