// The language files: the list file, a language file and its common file
// come from the input (sections in that order). Loading, listing and
// selecting languages and fetching texts run without harm.
#include "KVRSDK/KVRMLString.h"
#include "KVRSDK/StringIds.h"
#include "tests/fuzz/FuzzSupport.h"

// The table traces every text it lacks: thousands of lines an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvrfuzz::Sections input({data, size});
    const auto program = kvrfuzz::FreshScratch() / "program";
    kvrfuzz::WriteFile(program / "Languages" / "Quorvane.main", input.Next());
    kvrfuzz::WriteFile(program / "Languages" / "English_EN.lng", input.Next());
    kvrfuzz::WriteFile(program / "Languages" / "_Common_EN.lng", input.Rest());

    CKVRMLString texts;
    texts.LoadLanguage(QString::fromStdString(program.string()));
    for (const CKVRMLString::StringName& named : CKVRMLString::StringNames())
        texts.GetString(named.id);
    QStringList names;
    std::vector<std::unique_ptr<QImage>> flags;
    if (texts.FillLanguageList(names, &flags) && !names.isEmpty())
        texts.SelectLanguage(names.last());
    return 0;
}
