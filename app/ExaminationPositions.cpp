/*
 * Wraps a list iterator together with its list, so that running off either end yields an empty
 * position instead of an invalid iterator. The functions below use it to set the two selected
 * examinations and to find a patient's folder.
 */
#include "app/ExaminationPositions.h"

CExaminationPosition::CExaminationPosition(CExaminationList& list, CExaminationList::iterator at) {
    // The end is never stored, which lets Item dereference any position that has a list.
    if (at == list.end())
        return;
    m_list = &list;
    m_at = at;
}

CExaminationPosition CExaminationPosition::Head(CExaminationList& list) {
    return CExaminationPosition(list, list.begin());
}

CExaminationItem* CExaminationPosition::Item() const {
    return m_list ? m_at->get() : nullptr;
}

CExaminationPosition CExaminationPosition::GetNext() const {
    if (!m_list)
        return {};
    return CExaminationPosition(*m_list, std::next(m_at));
}

CExaminationPosition CExaminationPosition::GetPrev() const {
    if (!m_list || m_at == m_list->begin())
        return {};
    return CExaminationPosition(*m_list, std::prev(m_at));
}

bool CExaminationPosition::operator==(const CExaminationPosition& other) const {
    // Two empty positions are equal. Iterators are compared only within the same list, since
    // comparing those of different lists is undefined.
    if (!m_list || !other.m_list)
        return m_list == other.m_list;
    return m_list == other.m_list && m_at == other.m_at;
}

void SetExaminationsForPatient(CExaminationList& list) {
    g_posExamination1 = CExaminationPosition::Head(list);
    // With two or more records both positions start on the first one; with a single record or none
    // the second stays empty.
    g_posExamination2 = list.size() > 1 ? g_posExamination1 : CExaminationPosition();
}

QString PatientFolderOf(const CLeftWndItem& item) {
    if (item.nKind == CLeftWndItem::kPatient)
        return item.pszPath;
    if (item.nKind != CLeftWndItem::kHistoryRecord)
        return QString();
    // Takes whichever separator comes last, so mixed paths work: "a/b\c" gives "a/b". A path
    // without a separator gives an empty text.
    const qsizetype cut =
        std::max(item.pszPath.lastIndexOf(QLatin1Char('/')), item.pszPath.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : item.pszPath.left(cut);
}
