/*
 * Answers lookups on model codes, error codes and device categories from constant tables, and
 * passes record-kind questions on to the functions of RecordKinds.h. Model codes count from 1,
 * while error codes and categories count from 0 and index their tables directly. The generic model
 * of a code is found in two steps, first its generation and then that generation's entry. Unknown
 * input gives an empty string, 0 or -1, depending on the function.
 */
#include "KVRSDK/DeviceKinds.h"

#include "KVRSDK/Numkit/RecordKinds.h"

#include <array>
#include <iterator>
#include <string_view>

namespace {

constexpr int kModelCodeCount = 75;

// Model names of the codes 1..75 (index = code - 1); 67 has none and 74 and
// 75 are one model sold under two codes.
constexpr std::array<const char*, kModelCodeCount> kModelNames = {
    "RHYTHMO 1",   "RHYTHMO 2",  "RHYTHMO 3",     "RHYTHMO 4",  "KARDIA-S1", "KARDIA-S2", "KARDIA-S3",
    "KARDIA-S4",   "RHYTHMO 4M", "RHYTHMO 4MX",   "PULSE_LINK", "KARDIA-S5", "KARDIA-S6", "VELO-14",
    "VELO-15",     "VELO-16",    "VELO-17",       "VELO-18",    "VELO-19",   "VELO-20",   "VELO-21",
    "VELO-22",     "VELO-23",    "VELO-24",       "VELO-25",    "VELO-26",   "VELO-27",   "VELO-28",
    "VELO-29",     "VELO-30",    "VELO-31",       "VELO-32",    "VELO-33",   "VELO-34",   "VELO-35",
    "VELO-36",     "VELO-37",    "VELO-38",       "VELO-39",    "VELO-40",   "VELO-41",   "VELO-42",
    "VELO-43",     "VELO-44BT",  "ORBIT-45",      "ORBIT-46",   "ORBIT-47",  "ORBIT-48",  "ORBIT-49",
    "ORBIT-50",    "ORBIT-51",   "ORBIT-52",      "ORBIT-53",   "ORBIT-54",  "ORBIT-55",  "NOVA-56",
    "NOVA-57",     "NOVA-58",    "NOVA-59",       "NOVA-60",    "NOVA-61",   "NOVA-62",   "NOVA-63",
    "PULSE_LINK2", "Heartline",  "HeartLine Pro", "",           "LAB-68",    "LAB-69",    "LAB-70",
    "RHYTHMO 5",   "LAB-72",     "LAB-73",        "BRIDGE-IP",  "BRIDGE-IP"};

// One row of the reverse lookup: a text that an announced name may begin with, and the model code
// it stands for.
struct ModelRow {
    const char* text;
    int code;
};

// Announced names are matched against these texts in this order: a text
// that begins another one stands after it, so the most specific model wins.
// Model 44 announces only the start of its name, model 12 its name and a
// blank before the serial number.
constexpr ModelRow kReverseModels[] = {
    {"RHYTHMO 1", 1},      {"RHYTHMO 2", 2},   {"RHYTHMO 3", 3},   {"RHYTHMO 4MX", 10}, {"RHYTHMO 4M", 9},
    {"RHYTHMO 4", 4},      {"KARDIA-S1", 5},   {"KARDIA-S2", 6},   {"KARDIA-S3", 7},    {"KARDIA-S4", 8},
    {"PULSE_LINK2", 64},   {"PULSE_LINK", 11}, {"KARDIA-S5 ", 12}, {"KARDIA-S6", 13},   {"VELO-14", 14},
    {"VELO-15", 15},       {"VELO-16", 16},    {"VELO-17", 17},    {"VELO-18", 18},     {"VELO-19", 19},
    {"VELO-20", 20},       {"VELO-21", 21},    {"VELO-22", 22},    {"VELO-23", 23},     {"VELO-24", 24},
    {"VELO-25", 25},       {"VELO-26", 26},    {"VELO-27", 27},    {"VELO-28", 28},     {"VELO-29", 29},
    {"VELO-30", 30},       {"VELO-31", 31},    {"VELO-32", 32},    {"VELO-33", 33},     {"VELO-34", 34},
    {"VELO-35", 35},       {"VELO-36", 36},    {"VELO-37", 37},    {"VELO-38", 38},     {"VELO-39", 39},
    {"VELO-40", 40},       {"VELO-41", 41},    {"VELO-42", 42},    {"VELO-43", 43},     {"VELO-44", 44},
    {"ORBIT-45", 45},      {"ORBIT-46", 46},   {"ORBIT-47", 47},   {"ORBIT-48", 48},    {"ORBIT-49", 49},
    {"ORBIT-50", 50},      {"ORBIT-51", 51},   {"ORBIT-52", 52},   {"ORBIT-53", 53},    {"ORBIT-54", 54},
    {"ORBIT-55", 55},      {"NOVA-56", 56},    {"NOVA-57", 57},    {"NOVA-58", 58},     {"NOVA-59", 59},
    {"NOVA-60", 60},       {"NOVA-61", 61},    {"NOVA-62", 62},    {"NOVA-63", 63},     {"Heartline", 65},
    {"HeartLine Pro", 66}, {"LAB-68", 68},     {"LAB-69", 69},     {"LAB-70", 70},      {"RHYTHMO 5", 71},
    {"LAB-72", 72},        {"LAB-73", 73},     {"BRIDGE-IP", 74}};

// Both ends of a range are inclusive, and the ranges do not overlap, so their order does not
// affect the result. Codes 40, 67 to 70 and 72 to 75 lie in none of them.
struct Generation {
    int first;
    int last;
    int generation;
};

// Ranges of model codes and their generation.
constexpr Generation kGenerations[] = {{45, 55, 0}, {1, 4, 1},   {9, 10, 1},  {71, 71, 1}, {14, 39, 2},
                                       {41, 44, 2}, {5, 8, 3},   {12, 13, 3}, {56, 63, 4}, {11, 11, 5},
                                       {64, 64, 5}, {65, 65, 6}, {66, 66, 7}};

// The generic model code of each generation 0..7.
constexpr int kGenericModels[] = {46, 3, 15, 7, 57, 64, 65, 66};

// The order must follow the KVRError enumerators, because the code itself is the index. A new
// enumerator without a name here would give an empty string.
constexpr const char* kErrorNames[] = {
    "KVRErrorSuccess",  "KVRErrorAlreadyWorks", "KVRErrorNotInitialized",   "KVRErrorUsb",
    "KVRErrorSocket",   "KVRErrorThread",       "KVRErrorFtdLib",           "KVRErrorParam",
    "KVRErrorWatchdog", "KVRErrorConnect",      "KVRErrorConnectionClosed", "KVRErrorNotOpened",
    "KVRErrorMem"};

// Indexed by KVRDeviceCategory, so the order has to match that enum as well.
constexpr const char* kCategoryNames[] = {"KVRDeviceCategoryFTDI", "KVRDeviceCategoryBLUETOOTH",
                                          "KVRDeviceCategoryETHERNET", "KVRDeviceCategoryHID"};

// The table's length is deduced from the array, so the range check follows when a name is added.
template <std::size_t N> QString NameAt(const char* const (&names)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N))
        return QString();
    return QString::fromLatin1(names[index]);
}

} // namespace

// Record kinds are numbered separately from the model codes used below, although both go by
// DeviceType in the function names.
QString DeviceTypeToExtension(int recordKind) {
    return QString::fromStdString(RecordKindExtension(recordKind));
}

int ExtensionToDeviceType(const QString& fileNameOrExtension) {
    return RecordKindFromExtension(fileNameOrExtension.toStdString());
}

QString DeviceTypeToModelName(int modelCode) {
    // The check also protects the index: code 1 reads entry 0 and code 75 reads entry 74. Code 67
    // passes it and gives its empty entry.
    if (modelCode < 1 || modelCode > kModelCodeCount)
        return QString();
    return QString::fromLatin1(kModelNames[static_cast<std::size_t>(modelCode - 1)]);
}

// Not a full inverse of DeviceTypeToModelName. The name of code 12 has no blank at its end and so
// gives 0 here, and the shared name of 74 and 75 gives 74.
int ModelNameToDeviceType(const QString& announcedName) {
    for (const ModelRow& row : kReverseModels) {
        // "RHYTHMO 4MX 123" meets the row for 10 before those for 9 and 4, which it also begins
        // with. "VELO-44BT" matches the shorter "VELO-44" and gives 44.
        if (announcedName.startsWith(QLatin1String(row.text), Qt::CaseSensitive))
            return row.code;
    }
    return 0;
}

// Generation 0 is a real result, so callers must test for a negative value, not for zero.
int DeviceTypeToGeneration(int modelCode) {
    for (const Generation& range : kGenerations) {
        if (modelCode >= range.first && modelCode <= range.last)
            return range.generation;
    }
    return -1;
}

int DeviceTypeToGenericDeviceType(int modelCode) {
    const int generation = DeviceTypeToGeneration(modelCode);
    // The sign is tested first because the generation is used as an index. Code 20 is in
    // generation 2 and gives 15; code 68 has no generation and gives 0. Each generic model lies in
    // its own generation, so applying the function to its own result changes nothing. A new
    // generation needs an entry in kGenericModels too.
    return generation < 0 ? 0 : kGenericModels[generation];
}

QString ErrorCodeToName(int code) {
    return NameAt(kErrorNames, code);
}

QString DeviceCategoryToName(int category) {
    return NameAt(kCategoryNames, category);
}

// The reverse table holds every model but 67 and 75.
static_assert(std::size(kReverseModels) == 73);
