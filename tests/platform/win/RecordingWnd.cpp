/*
 * Runs the event loop in short rounds until a condition holds, testing it once more after the last
 * round.
 */
#include "RecordingWnd.h"

#include <QCoreApplication>
#include <QThread>

namespace kvrtest {

bool processUntil(const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return done();
}

} // namespace kvrtest
