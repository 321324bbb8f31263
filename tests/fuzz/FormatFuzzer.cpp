// The type-checked formatter with format texts from outside: up to eight
// arguments of kinds the input chooses, then the format text (UTF-8). No
// text crashes, and a text without '%' and arguments comes back as it is.
#include "platform/format/Format.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>
#include <vector>

using platform::format::FormatArg;

namespace {

template <typename T> T ValueOf(kvrfuzz::Bytes bytes) {
    T value{};
    if (!bytes.empty())
        std::memcpy(&value, bytes.data(), std::min(sizeof(T), bytes.size()));
    return value;
}

FormatArg ArgumentOf(kvrfuzz::Sections& input) {
    const std::uint8_t kind = input.Byte();
    const kvrfuzz::Bytes bytes = input.Next();
    switch (kind % 4) {
    case 0:
        return FormatArg(ValueOf<std::int64_t>(bytes));
    case 1:
        return FormatArg(ValueOf<std::uint64_t>(bytes));
    case 2:
        return FormatArg(ValueOf<double>(bytes));
    default:
        return FormatArg(QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size())));
    }
}

} // namespace

// The formatter traces every text it refuses.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvrfuzz::Sections input({data, size});
    std::vector<FormatArg> args;
    for (int count = input.Byte() % 9; count > 0; --count)
        args.push_back(ArgumentOf(input));
    const kvrfuzz::Bytes text = input.Rest();
    const QString pattern =
        QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
    const QString formatted = platform::format::FormatArgs(pattern, args);
    if (args.empty() && !pattern.contains(QLatin1Char('%')) && formatted != pattern)
        kvrfuzz::Fail("a text without conversions changed");
    return 0;
}
