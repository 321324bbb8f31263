// The host's registered messages, by name (the same ids as every other
// process that registers these names).
#pragma once

#include "platform/win/WinDefs.h"

struct HostMessages {
    UINT close;
    UINT ready;
    UINT setName;
    UINT setNameResult;
    UINT shutdown;
};
const HostMessages& GetHostMessages();
