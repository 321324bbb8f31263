/*
 * Reads and writes string values in the registry's product section, so tests can seed settings
 * before start-up and check them afterwards.
 */
#include "ShellFixture.h"

#include "KVRSDK/KVRRegistry.h"

namespace kvrtest {

QString ShellTest::ProductValue(const char* name) const {
    return RegReadString(QString::fromLatin1(name), QString::fromLatin1(kProductSection));
}

void ShellTest::SetProductValue(const char* name, const QString& value) const {
    RegWriteString(QString::fromLatin1(name), value, QString::fromLatin1(kProductSection));
}

} // namespace kvrtest
