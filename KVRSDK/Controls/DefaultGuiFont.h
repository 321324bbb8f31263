// The stock default GUI font of the controls (the system's sans-serif face
// at 11 pixels, as Windows' default GUI font is), optionally at another
// pixel height.
#pragma once

#include <QFont>

QFont DefaultGuiFont(int pixelHeight = 11);
