/*
 * Gives the Qt widget the control's font when the window is created, and paints the face over the
 * client area with that same font.
 */
#include "KVRSDK/Controls/KVRComboBox.h"

#include "KVRSDK/Controls/DefaultGuiFont.h"

#include <QComboBox>
#include <QPainter>

CKVRComboBox::CKVRComboBox() : m_font(DefaultGuiFont()) {}

int CKVRComboBox::OnCreate(LPCREATESTRUCT createStruct) {
    if (CComboBox::OnCreate(createStruct) == -1)
        return -1;
    ComboWidget()->setFont(m_font);
    return 0;
}

void CKVRComboBox::OnDrawFace(CDC* dc) {
    QPainter* painter = dc->painter();
    CRect client;
    GetClientRect(&client);
    const QRect outer(0, 0, client.Width(), client.Height());
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    painter->save();
    painter->fillRect(inner, m_fill);
    painter->setFont(m_font);
    painter->setPen(Qt::black);
    painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("v"));
    // Drawn after the mark, so a long text runs over the "v".
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, GetWindowText());
    painter->setPen(m_outerFrame);
    // A 1-pixel outline covers one pixel more than its width and height; the -1 keeps it inside
    // the client area.
    painter->drawRect(outer.adjusted(0, 0, -1, -1));
    painter->setPen(m_innerFrame);
    painter->drawRect(outer.adjusted(1, 1, -2, -2));
    painter->restore();
}
