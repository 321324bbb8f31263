/*
 * Maps record kinds to file extensions and back, and assigns each kind its byte layout. Two switch
 * statements list the plain and stamped kinds; an in-range kind in neither list, other than the
 * one without a layout, is packed. The extension table is indexed by kind, so its order must
 * follow the numbering.
 */
#include "KVRSDK/Numkit/RecordKinds.h"

#include <array>

namespace {

constexpr const char* kGenericExtension = "dat";

// Extensions of kinds 0..55: "kvr" followed by the kind's number in words,
// so that they are distinct, lower-case letters only and 6 to 15 characters
// long. Kinds 0 and 15 use the generic "dat".
constexpr std::array<const char*, kRecordKindCount> kExtensions = {
    "dat",           "kvrone",       "kvrtwo",         "kvrthree",       "kvrfour",
    "kvrfive",       "kvrsix",       "kvrseven",       "kvreight",       "kvrnine",
    "kvrten",        "kvreleven",    "kvrtwelve",      "kvrthirteen",    "kvrfourteen",
    "dat",           "kvrsixteen",   "kvrseventeen",   "kvreighteen",    "kvrnineteen",
    "kvrtwenty",     "kvrtwentyone", "kvrtwentytwo",   "kvrtwentythree", "kvrtwentyfour",
    "kvrtwentyfive", "kvrtwentysix", "kvrtwentyseven", "kvrtwentyeight", "kvrtwentynine",
    "kvrthirty",     "kvrthirtyone", "kvrthirtytwo",   "kvrthirtythree", "kvrthirtyfour",
    "kvrthirtyfive", "kvrthirtysix", "kvrthirtyseven", "kvrthirtyeight", "kvrthirtynine",
    "kvrforty",      "kvrfortyone",  "kvrfortytwo",    "kvrfortythree",  "kvrfortyfour",
    "kvrfortyfive",  "kvrfortysix",  "kvrfortyseven",  "kvrfortyeight",  "kvrfortynine",
    "kvrfifty",      "kvrfiftyone",  "kvrfiftytwo",    "kvrfiftythree",  "kvrfiftyfour",
    "kvrfiftyfive",
};

// This list and the one in IsStampedKind share no kind, so the order in which RecordKindLayout
// asks them does not matter.
bool IsPlainKind(int kind) {
    switch (kind) {
    case 12:
    case 16:
    case 27:
    case 28:
    case 33:
    case 37:
    case 48:
        return true;
    default:
        return false;
    }
}

bool IsStampedKind(int kind) {
    switch (kind) {
    case 19:
    case 20:
    case 21:
    case 38:
    case 39:
    case 41:
    case 47:
    case 49:
    case 54:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string RecordKindExtension(int kind) {
    // The range check also protects the table access below from a bad index.
    if (kind < 1 || kind >= kRecordKindCount)
        return kGenericExtension;
    return kExtensions[kind];
}

int RecordKindFromExtension(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    // "folder/x.kvrten" is cut to "kvrten" and gives 10. A text such as ".dat", whose only dot is
    // at position 0, keeps it and matches nothing.
    if (dot != std::string_view::npos && dot >= 1)
        text.remove_prefix(dot + 1);
    if (text == kGenericExtension)
        return 0;
    // Skips the kind that shares "dat" and compares case-sensitively, so "KVRTEN" gives -1.
    for (int kind = 1; kind < kRecordKindCount; ++kind)
        if (kind != kRecordKindWithoutLayout && text == kExtensions[kind])
            return kind;
    return kNoRecordKind;
}

RecordLayout RecordKindLayout(int kind) {
    if (kind < 0 || kind >= kRecordKindCount || kind == kRecordKindWithoutLayout)
        return RecordLayout::None;
    if (IsPlainKind(kind))
        return RecordLayout::Plain;
    if (IsStampedKind(kind))
        return RecordLayout::Stamped;
    // Kinds 0 and 10, for example, end up here. A kind added to the table is packed unless it is
    // entered in one of the lists above.
    return RecordLayout::Packed;
}
