// The Access database read in the reader process, as the legacy import reads
// it: any file, even one on which the database library crashes or hangs,
// gives tables or a failure, never the end of the calling process. The
// reader's time limit is shorter here than libFuzzer's per input, so that a
// hang is the reader's to stop.
#include "platform/db/IsolatedAccessReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = kvrfuzz::FreshScratch() / "data.mdb";
    kvrfuzz::WriteFile(path, {data, size});
    platform::db::IsolatedAccessReader reader(QStringLiteral(KVR_DB_READER_PROGRAM), 1500);
    std::vector<platform::db::NamedTable> tables;
    if (!reader.read(QString::fromStdString(path.string()), &tables) && !tables.empty())
        kvrfuzz::Fail("a failed read handed out tables");
    return 0;
}
