/*
 * Hosts a QDateEdit, made in OnCreate, and translates between its dates and the picker's
 * structures. A date changed in the field goes to the parent as a notification, while SetTime
 * changes it silently. Painting runs from DateField through DateFieldPainter to the owner's
 * OnDrawFace.
 */
#include "platform/win/DateTimeCtrl.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>

// The header's friend, through which the source-local DateField reaches the protected OnDrawFace.
class DateFieldPainter {
public:
    static void afterPaint(CDateTimeCtrl* owner, QPainter* painter) {
        CDC dc(painter);
        owner->OnDrawFace(&dc);
    }
};

namespace {

class DateField : public QDateEdit {
public:
    explicit DateField(CDateTimeCtrl* owner) : m_owner(owner) {}

    // Finds the drop-down arrow by asking the style for the arrow of an editable combo box with
    // this field's frame and rectangle, since a date edit with a calendar popup is drawn like one.
    QRect dropDownButton() const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        QStyleOptionComboBox combo;
        combo.initFrom(this);
        combo.editable = true;
        combo.frame = option.frame;
        combo.rect = option.rect;
        return style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, this);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QDateEdit::paintEvent(event);
        // Opened once Qt's own painting is finished, so the owner draws over it.
        QPainter painter(this);
        DateFieldPainter::afterPaint(m_owner, &painter);
    }

private:
    CDateTimeCtrl* m_owner;
};

} // namespace

CDateTimeCtrl::CDateTimeCtrl() = default;

CDateTimeCtrl::~CDateTimeCtrl() = default;

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(QString(), QString(), style, rect, parent, id);
}

int CDateTimeCtrl::OnCreate(LPCREATESTRUCT createStruct) {
    m_edit = new DateField(this);
    m_edit->setCalendarPopup(!(createStruct->style & DTS_UPDOWN));
    // Set before the signal is connected, so the starting date is not announced.
    m_edit->setDate(QDate::currentDate());
    m_edit->setMouseTracking(true);
    // The short format comes first as the default; DTS_LONGDATEFORMAT then replaces it. A later
    // SetFormat with an empty text goes back to the short one.
    SetFormat(QString());
    if (createStruct->style & DTS_LONGDATEFORMAT)
        m_edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    QObject::connect(m_edit, &QDateEdit::dateChanged, [this](QDate date) {
        // The structure lives on the stack, so the parent may use its address only during the
        // call.
        NMDATETIMECHANGE change{};
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        change.st = QDateTime(date, QTime(0, 0));
        NotifyParent(&change.nmhdr);
    });
    SetHostedWidget(m_edit);
    setFocusProxy(m_edit);
    return CWnd::OnCreate(createStruct);
}

BOOL CDateTimeCtrl::SetTime(const QDateTime& time) {
    if (!m_edit || !time.isValid())
        return FALSE;
    // Holds back dateChanged, and with it DTN_DATETIMECHANGE, until the function returns.
    const QSignalBlocker quiet(m_edit);
    // The time of day is dropped: after setting 17:45 on some day, GetTime answers 00:00 of that
    // day.
    m_edit->setDate(time.date());
    return TRUE;
}

BOOL CDateTimeCtrl::GetTime(QDateTime* time) const {
    if (!m_edit || !time)
        return FALSE;
    *time = QDateTime(m_edit->date(), QTime(0, 0));
    return TRUE;
}

BOOL CDateTimeCtrl::SetFormat(const QString& format) {
    if (!m_edit)
        return FALSE;
    m_edit->setDisplayFormat(format.isEmpty() ? QLocale().dateFormat(QLocale::ShortFormat) : format);
    return TRUE;
}

void CDateTimeCtrl::GetDateTimePickerInfo(DATETIMEPICKERINFO* info) const {
    if (!info)
        return;
    *info = {};
    if (m_edit) {
        // The cast holds because OnCreate makes no other kind of field.
        const QRect button = static_cast<DateField*>(m_edit.data())->dropDownButton();
        // QRect's right and bottom are the last pixels inside, RECT's are one past them: left 80
        // and width 20 give right() 99 and a RECT right of 100.
        info->rcButton = CRect(button.left(), button.top(), button.right() + 1, button.bottom() + 1);
    }
}

void CDateTimeCtrl::OnDrawFace(CDC*) {}
