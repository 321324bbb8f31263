/*
 * Hands out message ids by name from one process-wide table guarded by a mutex. Two maps are
 * filled together: folded name to id for lookups, and id to the name as first spelled.
 */
#include "platform/win/RegisteredMessages.h"

#include <QHash>
#include <mutex>

namespace {

struct MessageNames {
    std::mutex mutex;
    QHash<QString, UINT> ids; // by case-folded name
    QHash<UINT, QString> names;
    UINT next = 0xC000;
};

MessageNames& messageNames() {
    static MessageNames instance;
    return instance;
}

} // namespace

UINT RegisterWindowMessage(const QString& name) {
    if (name.isEmpty())
        return 0;
    MessageNames& m = messageNames();
    std::lock_guard lock(m.mutex);
    // Windows compares registered names without regard to case.
    const QString key = name.toCaseFolded();
    // If "Foo" received 0xC000, "FOO" finds the same entry and uses up no new id.
    auto it = m.ids.find(key);
    if (it != m.ids.end())
        return it.value();
    // The counter is wider than 16 bits, so it can rest at 0x10000 when the ids run out; new names
    // then get 0 while known ones still resolve.
    if (m.next > 0xFFFF)
        return 0;
    m.ids.insert(key, m.next);
    m.names.insert(m.next, name);
    return m.next++;
}

UINT platform::FindRegisteredMessage(const QString& name) {
    MessageNames& m = messageNames();
    std::lock_guard lock(m.mutex);
    return m.ids.value(name.toCaseFolded(), 0);
}

QString platform::RegisteredMessageName(UINT id) {
    MessageNames& m = messageNames();
    std::lock_guard lock(m.mutex);
    return m.names.value(id);
}
