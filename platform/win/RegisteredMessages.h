// Message ids registered by name: the same name gives the same id within the
// process, from 0xC000 upwards. Names compare without regard to case.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

// 0 for an empty name.
UINT RegisterWindowMessage(const QString& name);

namespace platform {

// The id of a name registered before, without registering it; 0 for a name
// never registered.
UINT FindRegisteredMessage(const QString& name);
// The name an id was registered with (as first given); empty for an id that
// was never registered.
QString RegisteredMessageName(UINT id);

} // namespace platform
