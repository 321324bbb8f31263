// CComboBox: the drop-down list box over a QComboBox. A change of the
// chosen entry is announced to the parent with WM_COMMAND/CBN_SELCHANGE.
// The face is painted by Qt; a derived class may paint over it in
// OnDrawFace.
#pragma once

#include "platform/win/CommonControls.h"
#include "platform/win/Wnd.h"

#include <QComboBox>
#include <QPointer>

constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr WORD CBN_SELCHANGE = 1;
constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
public:
    CComboBox();
    ~CComboBox() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetLBText(int index, QString& text) const;
    // The chosen entry's text.
    QString GetWindowText() const;

    QComboBox* ComboWidget() const { return m_combo.data(); }

protected:
    // Called after the combo box has painted its face, with a device context
    // over that face in client coordinates. The default does nothing.
    virtual void OnDrawFace(CDC* dc);

    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    friend class ComboFacePainter;
    QPointer<QComboBox> m_combo;
};
