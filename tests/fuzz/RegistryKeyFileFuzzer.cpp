// The registry's key file: any bytes parse without harm, and the values of a
// parsed file, written again, parse back to the same values.
#include "platform/registry/KeyFile.h"
#include "tests/fuzz/FuzzSupport.h"

using platform::registry::ParseKeyFile;
using platform::registry::SerializeKeyFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values =
        ParseKeyFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!values)
        return 0;
    for (const auto& stored : *values) {
        stored.value.text();
        stored.value.dword();
    }
    const auto again = ParseKeyFile(SerializeKeyFile(*values));
    if (!again || again->size() != values->size())
        kvrfuzz::Fail("a written key file does not parse back");
    for (qsizetype i = 0; i < values->size(); ++i)
        if ((*again)[i].name != (*values)[i].name || !((*again)[i].value == (*values)[i].value))
            kvrfuzz::Fail("a value changed on the way through the file");
    return 0;
}
