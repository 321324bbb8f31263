/*
 * Adapts the application font; a pixel height of zero or less becomes 11.
 */
#include "KVRSDK/Controls/DefaultGuiFont.h"

#include <QApplication>

QFont DefaultGuiFont(int pixelHeight) {
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 11);
    return font;
}
