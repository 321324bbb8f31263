// The status bar's recorder lamp: which picture and text show the state of
// the recorder that the recording page announced.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

struct DeviceLamp {
    UINT picture; // 273 grey, 274 green, 275 red
    QString text;
};

// No name: the grey lamp and the "not connected" text. A name: the green
// lamp while connected, else the red one, with the "connected" text, a
// blank, the name and the state suffix. The texts are shown as they are,
// also when a translation holds conversions of its own.
DeviceLamp ChooseDeviceLamp(const QString& name, const QString& stateSuffix, bool connected,
                            const QString& connectedText, const QString& notConnectedText);
