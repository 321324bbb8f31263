#include "platform/win/RegisteredMessages.h"

#include <QHash>
#include <mutex>

UINT RegisterWindowMessage(const QString& name) {
    static std::mutex mutex;
    static QHash<QString, UINT> ids;
    static UINT next = 0xC000;
    if (name.isEmpty())
        return 0;
    std::lock_guard lock(mutex);
    // Windows compares registered names without regard to case.
    const QString key = name.toCaseFolded();
    auto it = ids.find(key);
    if (it != ids.end())
        return it.value();
    if (next > 0xFFFF)
        return 0;
    ids.insert(key, next);
    return next++;
}
