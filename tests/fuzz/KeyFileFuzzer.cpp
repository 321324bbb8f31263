// The settings key file, plain and scrambled, with and without escapes: any
// bytes load without harm, and a file rewritten in the other form loads back
// with the same pairs (empty values are not written).
#include "KVRSDK/KVRKeyFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <vector>

namespace {

// Position 0 both starts the walk and marks that the pair just returned was the last. Without the
// break the loop would begin again at the first pair and never end.
std::vector<CKVRKeyPair> PairsOf(const CKVRKeyFile& file, bool withEmpty) {
    std::vector<CKVRKeyPair> pairs;
    POSITION pos = 0;
    while (const CKVRKeyPair* pair = file.GetNextPair(pos)) {
        if (withEmpty || !pair->value.isEmpty())
            pairs.push_back(*pair);
        if (pos == 0)
            break;
    }
    return pairs;
}

// Compares place by place, so a changed order counts as a difference too.
bool SamePairs(const std::vector<CKVRKeyPair>& a, const std::vector<CKVRKeyPair>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = kvrfuzz::FreshScratch() / "profile.dat";
    kvrfuzz::WriteFile(path, {data, size});
    const QString name = QString::fromStdString(path.string());

    CKVRKeyFile escaped;
    // A failed load with escapes is no error and does not end the run; the same file is still
    // tried without them below.
    if (escaped.SetEscapeMode(TRUE)->Load(name, 1, 0)) {
        QString value;
        for (const CKVRKeyPair& pair : PairsOf(escaped, true))
            if (!escaped.Get(pair.key, value))
                kvrfuzz::Fail("a listed key is not found");
    }
    escaped.Clear();

    CKVRKeyFile plain;
    if (!plain.Load(name, 1, 0))
        return 0;
    // Empty values are left out here because the rewrite drops them. The reload further down lists
    // them all, so an empty value that was written after all shows up as a mismatch.
    const std::vector<CKVRKeyPair> before = PairsOf(plain, false);
    const WORD other = plain.GetMarker() == CKVRKeyFile::kPlainMarker ? CKVRKeyFile::kScrambledMarker
                                                                      : CKVRKeyFile::kPlainMarker;
    plain.Clear();
    CKVRKeyFile converter;
    // Rewrites the file under its own name. The load above succeeded on the same bytes, so a
    // refusal here is a failure.
    if (!converter.ConvertFile(name, other))
        kvrfuzz::Fail("a loaded file cannot be rewritten");
    // A new object, so the pairs compared can only come from the rewritten file.
    CKVRKeyFile again;
    if (!again.Load(name, 1, 0) || again.GetMarker() != other || !SamePairs(PairsOf(again, true), before))
        kvrfuzz::Fail("the rewritten file does not hold the same pairs");
    again.Clear();
    return 0;
}
