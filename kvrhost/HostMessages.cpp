/*
 * Registers the host's window messages on the first call and returns the same set from then on.
 */
#include "kvrhost/HostMessages.h"

#include "KVRSDK/DeviceHostMessageNames.h"
#include "platform/win/RegisteredMessages.h"

const HostMessages& GetHostMessages() {
    // The initialisers must follow the field order of HostMessages; all are UINT, so a swap would
    // still compile.
    static const HostMessages messages{RegisterWindowMessage(kDeviceHostCloseMessage),
                                       RegisterWindowMessage(kDeviceHostReadyMessage),
                                       RegisterWindowMessage(kDeviceHostSetNameMessage),
                                       RegisterWindowMessage(kDeviceHostSetNameResultMessage),
                                       RegisterWindowMessage(kDeviceHostShutdownMessage)};
    return messages;
}
