// The advisory lock between processes uses the POSIX flock() call: the
// standard library has no file locks.
#include "KVRSDK/Numkit/RecordLock.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

struct RecordLock::Entry {
    std::recursive_mutex mutex;
    int depth = 0; // guarded by mutex
    int descriptor = -1;
};

namespace {

std::shared_ptr<RecordLock::Entry> EntryFor(const std::string& path) {
    static std::mutex tableMutex;
    static std::map<std::string, std::shared_ptr<RecordLock::Entry>> table;
    std::lock_guard<std::mutex> guard(tableMutex);
    std::shared_ptr<RecordLock::Entry>& entry = table[path];
    if (!entry)
        entry = std::make_shared<RecordLock::Entry>();
    return entry;
}

} // namespace

RecordLock::RecordLock(const std::string& recordPath) : m_entry(EntryFor(recordPath)) {
    m_entry->mutex.lock();
    if (m_entry->depth++ > 0)
        return;
    // Without a main record file there is nothing to build, and the side
    // files are only read: the lock within the process suffices then.
    m_entry->descriptor = ::open(recordPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_entry->descriptor >= 0) {
        while (::flock(m_entry->descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

RecordLock::~RecordLock() {
    if (--m_entry->depth == 0 && m_entry->descriptor >= 0) {
        ::flock(m_entry->descriptor, LOCK_UN);
        ::close(m_entry->descriptor);
        m_entry->descriptor = -1;
    }
    m_entry->mutex.unlock();
}
