// CKVRComboBox: a combo box with a flat painted face: a white field with
// the chosen text on the left and a "v" drop-down mark on the right, framed
// twice. The program's windows do not use it yet.
#pragma once

#include "platform/win/ComboBox.h"

#include <QColor>
#include <QFont>

class CKVRComboBox : public CComboBox {
public:
    CKVRComboBox();

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDrawFace(CDC* dc) override;

private:
    QColor m_fill{255, 255, 255};
    QColor m_innerFrame{255, 255, 255};
    QColor m_outerFrame{255, 255, 255};
    QFont m_font;
};
