// The folder archive's unpack into a fresh folder: any archive unpacks
// without harm and writes nothing outside that folder, and no link inside it.
#include "app/KVRArchive.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto scratch = kvrfuzz::FreshScratch();
    kvrfuzz::WriteFile(scratch / "in" / "patient.lz", {data, size});
    kvrfuzz::WriteFile(scratch / "out" / "beside.txt", {});
    const std::string before = kvrfuzz::ListTree(scratch);

    CKVRArchive archive;
    archive.UnpackData(QString::fromStdString((scratch / "out" / "dest").string()),
                       QString::fromStdString((scratch / "in" / "patient.lz").string()));

    std::filesystem::remove_all(scratch / "out" / "dest");
    if (kvrfuzz::ListTree(scratch) != before)
        kvrfuzz::Fail("the unpack wrote outside its folder");
    return 0;
}
