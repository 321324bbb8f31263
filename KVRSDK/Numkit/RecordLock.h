// The lock that serialises building and reading the side files of one
// record: a mutex per record path within the process and an advisory lock
// on the main record file between processes. A thread may take it again
// while it holds it.
#pragma once

#include <memory>
#include <string>

class RecordLock {
public:
    explicit RecordLock(const std::string& recordPath);
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    struct Entry;

private:
    std::shared_ptr<Entry> m_entry;
};
