// The names of the registered window messages between the device host and
// its manager window. Every process that registers a name gets the same
// message, so the names are what binds both ends.
#pragma once

#include <QString>

inline const QString kDeviceHostCloseMessage = QStringLiteral("DM_BRIDGEUSBTOIP_CLOSE");
inline const QString kDeviceHostReadyMessage = QStringLiteral("DM_BRIDGEUSBTOIP_READY");
inline const QString kDeviceHostSetNameMessage = QStringLiteral("DM_BRIDGEUSBTOIP_SETNAME");
inline const QString kDeviceHostSetNameResultMessage = QStringLiteral("DM_BRIDGEUSBTOIP_SETNAMERESULT");
inline const QString kDeviceHostShutdownMessage = QStringLiteral("DM_BRIDGEUSBTOIP_SHUTDOWN");
