// The main record file in the layout of a record kind the first byte
// chooses (plain, stamped or packed): any file decodes and checks without
// harm, and a decoded signal written again decodes to the same bytes.
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvrfuzz::Sections input({data, size});
    const int kind = input.Byte() % kRecordKindCount;
    const auto folder = kvrfuzz::FreshScratch();
    const std::string path = (folder / ("20240101_101010." + RecordKindExtension(kind))).string();
    kvrfuzz::WriteFile(path, input.Rest());

    unsigned count = 0;
    CheckRecordFile(path, kind, &count);
    const auto raw = DecodeRecordFile(path);
    if (!raw)
        return 0;
    const std::string copy = (folder / ("20240101_111111." + RecordKindExtension(kind))).string();
    if (!WriteRecordFile(copy, raw->data(), static_cast<unsigned>(raw->size())))
        kvrfuzz::Fail("a decoded signal cannot be written");
    const auto again = DecodeRecordFile(copy);
    if (!again || *again != *raw)
        kvrfuzz::Fail("a written signal does not decode back");
    return 0;
}
