// The one thread on which every Qt Multimedia object of the process lives.
// Sound players are driven from threads without an event loop (worker and
// reader threads), so their Qt objects are created, used and deleted here and
// reached by posting functions to this thread.
#pragma once

#include <QObject>

#include <functional>

namespace platform::media {

// Runs fn on the media thread, starting that thread on first use. Returns
// false (and drops fn) when there is no Qt application object or the thread
// has already been shut down with the application.
bool postToMediaThread(std::function<void(QObject* context)> fn);

} // namespace platform::media
