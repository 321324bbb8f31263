// Message ids registered by name: the same name gives the same id within the
// process, from 0xC000 upwards.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

// 0 for an empty name.
UINT RegisterWindowMessage(const QString& name);
