/*
 * Forwards the list calls to a QComboBox that OnCreate makes; without it they do nothing or answer
 * CB_ERR, a count of 0 or an empty text. Painting runs from ComboField through ComboFacePainter to
 * the owner's OnDrawFace.
 */
#include "platform/win/ComboBox.h"

#include <QComboBox>
#include <QPainter>

// The header's friend, which may call the protected OnDrawFace; ComboField cannot be named there,
// as it is local to the source.
class ComboFacePainter {
public:
    static void afterPaint(CComboBox* owner, QPainter* painter) {
        CDC dc(painter);
        owner->OnDrawFace(&dc);
    }
};

namespace {

class ComboField : public QComboBox {
public:
    explicit ComboField(CComboBox* owner) : m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        // Opened after the base class has painted, so that the owner's drawing lands on top and
        // two painters are not active on one widget.
        QPainter painter(this);
        ComboFacePainter::afterPaint(m_owner, &painter);
    }

private:
    CComboBox* m_owner;
};

} // namespace

CComboBox::CComboBox() = default;

CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(QString(), QString(), style, rect, parent, id);
}

int CComboBox::OnCreate(LPCREATESTRUCT createStruct) {
    m_combo = new ComboField(this);
    // Both style bits are compared: 2 (CBS_DROPDOWN) makes the field editable, 3
    // (CBS_DROPDOWNLIST) does not.
    m_combo->setEditable((createStruct->style & CBS_DROPDOWNLIST) == CBS_DROPDOWN);
    // Qt emits activated when the user picks an entry, even the same one again, and not for
    // SetCurSel.
    QObject::connect(m_combo, &QComboBox::activated, [this](int) { CommandToParent(CBN_SELCHANGE); });
    SetHostedWidget(m_combo);
    setFocusProxy(m_combo);
    return CWnd::OnCreate(createStruct);
}

int CComboBox::AddString(const QString& text) {
    if (!m_combo)
        return CB_ERR;
    // Qt makes the first entry of an empty box the current one, without a CBN_SELCHANGE.
    m_combo->addItem(text);
    return m_combo->count() - 1;
}

int CComboBox::InsertString(int index, const QString& text) {
    if (!m_combo || index > m_combo->count())
        return CB_ERR;
    // A negative index appends; an index equal to the count does the same.
    const int at = index < 0 ? m_combo->count() : index;
    m_combo->insertItem(at, text);
    return at;
}

int CComboBox::DeleteString(int index) {
    if (!m_combo || index < 0 || index >= m_combo->count())
        return CB_ERR;
    m_combo->removeItem(index);
    // The answer is the number of entries left.
    return m_combo->count();
}

void CComboBox::ResetContent() {
    if (m_combo)
        m_combo->clear();
}

int CComboBox::GetCount() const {
    return m_combo ? m_combo->count() : 0;
}

int CComboBox::GetCurSel() const {
    return m_combo ? m_combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    if (!m_combo || index >= m_combo->count())
        return CB_ERR;
    // A negative index clears the choice and still answers CB_ERR, so that result alone does not
    // mean failure.
    m_combo->setCurrentIndex(index < 0 ? -1 : index);
    return index < 0 ? CB_ERR : index;
}

void CComboBox::GetLBText(int index, QString& text) const {
    text = m_combo && index >= 0 && index < m_combo->count() ? m_combo->itemText(index) : QString();
}

QString CComboBox::GetWindowText() const {
    return m_combo ? m_combo->currentText() : CWnd::GetWindowText();
}

void CComboBox::OnDrawFace(CDC*) {}
