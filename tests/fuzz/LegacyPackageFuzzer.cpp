// The legacy transfer package: frame, entry walk and extraction (LZARI
// decoding of the coded entries) below a temporary folder, with a stand-in
// database that answers fixed rows naming extracted files. Any package opens
// or fails without harm, writes nothing outside its extraction folder and
// leaves nothing behind once closed.
#include "app/KVRLegacyImport.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

using platform::db::FieldType;
using platform::db::FieldValue;
using platform::db::TableRows;

namespace {

FieldValue Integer(int value) {
    return {FieldType::Integer32, value, 0.0, QString::number(value)};
}

FieldValue Text(const char* text) {
    return {FieldType::Text, 0, 0.0, QString::fromLatin1(text)};
}

// Rows of the three tables the import reads, naming files of the package.
class FixedDatabase : public LegacyDatabase {
public:
    bool Open(const QString& path) override { return QFile::exists(path); }
    void Close() override {}
    bool ReadTable(const QString& name, TableRows* rows) override {
        *rows = TableRows();
        if (name == QLatin1String("Groups")) {
            rows->columns = {QStringLiteral("Code"), QStringLiteral("Name")};
            rows->rows.push_back({Integer(1), Text("group")});
        } else if (name == QLatin1String("Pacients")) {
            rows->columns = {QStringLiteral("Code"), QStringLiteral("GroupID"), QStringLiteral("Photo")};
            rows->rows.push_back({Integer(1), Integer(1), Text("C:\\old\\photo.jpg")});
        } else {
            rows->columns = {QStringLiteral("Code"), QStringLiteral("Pacient"), QStringLiteral("Path")};
            rows->rows.push_back({Integer(1), Integer(1), Text("C:\\old\\record.ecg")});
        }
        return true;
    }
};

// True when every entry of after that is not in before is folder or lies below it.
bool OnlyAddedBelow(const std::string& before, const std::string& after, const std::string& folder) {
    std::size_t start = 0;
    while (start < after.size()) {
        const std::size_t end = after.find('\n', start);
        const std::string path = after.substr(start + 2, end - start - 2);
        if (before.find(after.substr(start, end - start + 1)) == std::string::npos && path != folder &&
            path.rfind(folder + '/', 0) != 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto scratch = kvrfuzz::FreshScratch();
    kvrfuzz::WriteFile(scratch / "in" / "transfer.z", {data, size});
    std::filesystem::create_directories(scratch / "temp" / "_kvr_tech");
    std::filesystem::permissions(scratch / "temp" / "_kvr_tech", std::filesystem::perms::owner_all);
    const std::string before = kvrfuzz::ListTree(scratch);

    {
        CKVRLegacyImport import(QString::fromStdString((scratch / "temp").string()),
                                [] { return std::make_unique<FixedDatabase>(); });
        int records = 0;
        const QString folder = import.OpenPackage(
            QString::fromStdString((scratch / "in" / "transfer.z").string()),
            [](WPARAM, LPARAM) -> LRESULT { return 0; }, &records);
        const std::string during = kvrfuzz::ListTree(scratch);
        if (!OnlyAddedBelow(before, during, "temp/_kvr_tech/transfer.z"))
            kvrfuzz::Fail("the package wrote outside its extraction folder:\n" + during);
        if (!folder.isEmpty()) {
            LegacyGroup group;
            LegacyPatient patient;
            LegacyRecord record;
            for (int i = 0; import.ReadGroups(i, &group) == 1; ++i)
                for (int j = 0; import.ReadPatients(j, UINT(group.code), &patient) == 1; ++j)
                    for (int k = 0; import.ReadRecords(k, UINT(patient.code), &record) == 1; ++k) {
                    }
        }
    }
    if (kvrfuzz::ListTree(scratch) != before)
        kvrfuzz::Fail("the closed package left files behind:\n" + kvrfuzz::ListTree(scratch));
    return 0;
}
