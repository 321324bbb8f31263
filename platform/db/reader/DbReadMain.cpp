// kvrdbread <database> <output file>: reads every user table of an Access
// database and writes them (TableSetCodec) to the output file. Run by
// IsolatedAccessReader in a process of its own, under limits it sets itself
// first: a damaged database can then only end this process. Exit code 0 when
// the tables were written, 1 when the file is no readable database, 2 on
// wrong arguments.
#include "platform/db/TableSetCodec.h"

#include <QFile>
#include <sys/resource.h>

namespace {

constexpr rlim_t kMemoryBytes = rlim_t(1) << 30;
constexpr rlim_t kCpuSeconds = 30;

void SetLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// AddressSanitizer reserves far more address space than any limit allows;
// under it the memory limit is the sanitizer's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    if (kLimitAddressSpace)
        SetLimit(RLIMIT_AS, kMemoryBytes);
    SetLimit(RLIMIT_CPU, kCpuSeconds);
    SetLimit(RLIMIT_CORE, 0);

    platform::db::AccessDatabase db;
    if (!db.open(QFile::decodeName(argv[1])))
        return 1;
    std::vector<platform::db::NamedTable> tables;
    for (const QString& name : db.tableNames()) {
        platform::db::NamedTable table{name, {}};
        if (db.readTable(name, &table.rows))
            tables.push_back(std::move(table));
    }
    QFile out(QFile::decodeName(argv[2]));
    const QByteArray bytes = platform::db::EncodeTables(tables);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
