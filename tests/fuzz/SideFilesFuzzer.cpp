// The side file readers: a record whose main file and side files ("$raw",
// "$allrr", "$clearrr", "$strokes", "$fs", "$acm") come from the input, each
// present when its bit of the first byte is set. Every getter runs without
// harm, rebuilding from the raw signal or the clean RR series as it must.
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvrfuzz::Sections input({data, size});
    const std::uint8_t present = input.Byte();
    const int kind = input.Byte() % kRecordKindCount;
    const std::string record =
        (kvrfuzz::FreshScratch() / ("20240101_101010." + RecordKindExtension(kind))).string();
    const char* const files[] = {nullptr,        kRawSuffix,     kAllRRSuffix, kCleanRRSuffix,
                                 kStrokesSuffix, kSummarySuffix, kAcmSuffix};
    for (int i = 0; i < 7; ++i) {
        const kvrfuzz::Bytes bytes = input.Next();
        if (present & (1 << i))
            kvrfuzz::WriteFile(files[i] ? ReplaceRecordExtension(record, files[i]) : record, bytes);
    }

    std::vector<std::uint16_t> samples;
    GetRawSamples(record, &samples);
    GetRawSampleCount(record);
    std::list<KVR_BEAT> beatList;
    GetBeatList(record, &beatList);
    std::vector<KVR_BEAT> beats;
    GetBeatArray(record, &beats);
    std::vector<int> rr;
    GetCleanRR(record, &rr);
    std::vector<KVR_WINDOW> windows;
    GetStrokes(record, &windows);
    KVR_SUMMARY summary;
    GetRecordSummary(record, &summary);
    KVR_ACM acm;
    GetRecordAcm(record, &acm);
    return 0;
}
