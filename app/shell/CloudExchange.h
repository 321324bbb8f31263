// Starting and stopping the cloud exchange of the application object.
#pragma once

#include <QString>

// Starts the thread of the key's role (import on the master, export on a
// branch) when the key passes and its settings load complete; otherwise the
// status bar shows the idle cloud state.
void StartCloudExchange(const QString& key);
// The short stop before a restart: sets the flag and waits one second. True
// when no thread is left; otherwise the caller waits on until it has ended.
bool StopCloudExchange();
