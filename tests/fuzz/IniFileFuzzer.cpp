// The INI reader: a section and a key name from the input, then the file.
// Any file reads without harm; a value written under a plain section and key
// reads back.
#include "KVRSDK/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>

namespace {

QString TextOf(kvrfuzz::Bytes bytes) {
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
}

bool IsPlainName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvrfuzz::Sections input({data, size});
    const QString section = TextOf(input.Next());
    const QString key = TextOf(input.Next());
    const auto path = kvrfuzz::FreshScratch() / "product.version";
    kvrfuzz::WriteFile(path, input.Rest());
    const QString file = QString::fromStdString(path.string());

    IniReadString(section, key, file);
    char16_t small[4];
    IniReadStringToBuffer(section, key, small, 4, file);
    if (std::find(small, small + 4, u'\0') == small + 4)
        kvrfuzz::Fail("the buffer is not terminated");

    if (!IsPlainName(section) || !IsPlainName(key))
        return 0;
    IniWriteString(section, key, QStringLiteral("written"), file);
    if (IniReadString(section, key, file) != QLatin1String("written"))
        kvrfuzz::Fail("a written value does not read back");
    return 0;
}
