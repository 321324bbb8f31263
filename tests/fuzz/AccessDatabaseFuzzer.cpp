// The Access database reader (mdbtools) over any file: opening it, listing
// its tables and reading each of them.
#include "platform/db/AccessDatabase.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = kvrfuzz::FreshScratch() / "data.mdb";
    kvrfuzz::WriteFile(path, {data, size});
    platform::db::AccessDatabase db;
    if (!db.open(QString::fromStdString(path.string())))
        return 0;
    platform::db::TableRows rows;
    for (const QString& table : db.tableNames())
        db.readTable(table, &rows);
    return 0;
}
