// The string ids of the program and the names under which language files
// hold their texts.
#include "KVRSDK/KVRMLString.h"

#include "KVRSDK/KVRString.h"
#include "KVRSDK/StringIds.h"

namespace {

struct NamedId {
    UINT id;
    const char* name;
};

// The ids outside the numbered families, in order of id.
constexpr NamedId kNamedIds[] = {
#define KVR_STRING_ID(id, name) {id, #name},
#define KVR_STRING_ID_REPEATED(id, name) {id, #name},
#include "KVRSDK/StringIdList.inc"
#undef KVR_STRING_ID_REPEATED
#undef KVR_STRING_ID
};

// The numbered families: a name format with a running index and a base id.
struct Family {
    const char* prefix; // the name up to and including '+'
    int digits;         // the least number of digits of the index
    int first;
    int last;
    UINT base;
};

constexpr Family kFamilies[] = {
    {"IDS_QUESTION_BASE+", 3, 0, 119, IDS_QUESTION_BASE},
    {"IDS_DOSHAS_QUESTION+", 2, 0, 59, IDS_DOSHAS_QUESTION},
    {"IDS_TAB_PARAM_BASE+", 2, 0, 77, IDS_TAB_PARAM_BASE},
    {"IDS_TAB_DESCR_BASE+", 2, 0, 77, IDS_TAB_DESCR_BASE},
    {"IDS_PRINT_MANUFACTURING_BASE+", 3, 0, 199, IDS_PRINT_MANUFACTURING_BASE},
    {"IDS_PRINT_MANUFACTURING_ALT+", 3, 0, 199, IDS_PRINT_MANUFACTURING_ALT},
    {"IDS_VERTEBRAE_ORGANS+", 1, 1, 26, IDS_VERTEBRAE_ORGANS},
    {"IDS_LMVERTE_COLUMN1+", 2, 0, 27, IDS_LMVERTE_COLUMN1},
    {"IDS_LMVERTE_COLUMN2+", 2, 0, 27, IDS_LMVERTE_COLUMN2},
    {"IDS_LMVERTE_COLUMN3+", 2, 0, 27, IDS_LMVERTE_COLUMN3},
};

std::vector<CKVRMLString::StringName> BuildStringNames() {
    std::vector<CKVRMLString::StringName> names;
    for (const NamedId& named : kNamedIds)
        names.push_back({named.id, QString::fromLatin1(named.name)});
    for (const Family& family : kFamilies) {
        for (int index = family.first; index <= family.last; ++index)
            names.push_back({family.base + UINT(index),
                             QLatin1String(family.prefix) +
                                 QStringLiteral("%1").arg(index, family.digits, 10, QLatin1Char('0'))});
    }
    return names;
}

} // namespace

const std::vector<CKVRMLString::StringName>& CKVRMLString::StringNames() {
    static const std::vector<StringName> names = BuildStringNames();
    return names;
}

void CKVRMLString::RegisterStringNames() {
    m_listFileName = LoadStringResource(IDS_LANGUAGE_LIST_FILE);
    for (const StringName& named : StringNames())
        m_texts.insert(named.id, named.name);
}
