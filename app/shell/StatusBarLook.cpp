/*
 * Computes each colour anew from kFrameBaseColor on every call, so a change to that one constant
 * shifts the edge lines and the background together.
 */
#include "app/shell/StatusBarLook.h"

#include "app/shell/CaptionPainter.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/DefaultGuiFont.h"

Gdiplus::Color StatusBarBackground() {
    return DarkenColor(20, LightenColor(220, StatusBarLightEdge()));
}

Gdiplus::Color StatusBarDarkEdge() {
    return DarkenColor(95, StatusBarLightEdge());
}

Gdiplus::Color StatusBarLightEdge() {
    return Gdiplus::Color(kFrameBaseColor);
}

QFont StatusBarFont() {
    return DefaultGuiFont();
}
