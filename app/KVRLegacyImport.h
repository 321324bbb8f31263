// Opens a transfer package of the previous program (".z", with optional
// parts ".z01", ".z02", ...): joins the parts, checks the frame, extracts the
// entries (LZARI-decoding database and record files) into a folder below the
// temporary folder and opens the old Access database. The rows of its groups,
// patients and records are then handed out one by one. Packages come from
// other computers: entry names and database paths are checked before they
// become paths.
#pragma once

#include "app/LegacyDatabase.h"
#include "platform/datetime/OleDateTime.h"
#include "platform/win/WinDefs.h"

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class QFile;

struct LegacyGroup {
    int code = 0;
    QString name;
    QString note;
};

struct LegacyPatient {
    int code = 0;
    QString fName, sName, tName;
    int pol = 0; // 1 when the old database's flag is true
    COleDateTime birthDate;
    QString homePhone, workPhone, police, city, street, region;
    int home = 0, corp = 0, appartment = 0;
    QString workplace, post;
    QString photoPath; // the extracted photo, empty when there is none
    QString cardNum, result;
};

struct LegacyRecord {
    int code = 0;
    QString path; // the extracted record file, empty when there is none
    COleDateTime date;
    QString tag, press, note;
};

class CKVRLegacyImport {
public:
    // Receives (entry count, entries extracted so far) while a package is
    // opened and answers -1 to stop the opening; the import worker sends the
    // view's progress message from it.
    using Progress = std::function<LRESULT(WPARAM total, LPARAM position)>;
    using DatabaseFactory = std::function<std::unique_ptr<LegacyDatabase>()>;

    // Extraction folders go below tempFolder (when empty, this user's private
    // folder under the system's temporary path); the database is made by the
    // factory (an Access file when none is given).
    explicit CKVRLegacyImport(const QString& tempFolder = QString(), DatabaseFactory factory = {});
    // Closes the package, which deletes everything it extracted.
    ~CKVRLegacyImport();
    CKVRLegacyImport(const CKVRLegacyImport&) = delete;
    CKVRLegacyImport& operator=(const CKVRLegacyImport&) = delete;

    // Opens the package whose first part is packagePath. Returns the
    // extraction folder, or an empty string on any failure or stop.
    // *recordCount receives the number of rows of the record table.
    QString OpenPackage(const QString& packagePath, Progress progress, int* recordCount,
                        const std::atomic<bool>* cancel = nullptr);
    // Row readers: index -1 gives the number of rows, 0 or more reads that
    // row of the query ordered by Code and gives 1; -1 past the last row, for
    // a group or patient whose Code is no 4-byte integer, or without an open
    // package. Every output is reset first.
    int ReadGroups(int index, LegacyGroup* group) const;
    int ReadPatients(int index, UINT groupCode, LegacyPatient* patient) const;
    int ReadRecords(int index, UINT patientCode, LegacyRecord* record) const;
    // Closes the database and deletes the extraction folder.
    void Close();

    // The name of the first entry, always the database.
    static constexpr const char* kDatabaseName = "data.mdb";

private:
    bool JoinParts(const QString& packagePath, QFile* joined) const;
    bool CheckFrame(QFile* joined);
    int CountEntries(QFile* joined) const;
    bool ExtractAll(QFile* joined, const std::atomic<bool>* cancel);
    bool ExtractEntry(QFile* package, const QString& outPath) const;
    bool ReadNextName(QFile* package, QString* name) const;
    bool MakeExtractionFolder(const QString& packagePath);
    bool LoadTables();
    bool Report(LPARAM position, const std::atomic<bool>* cancel) const;
    QString ExtractedPath(UINT code, const QString& oldPath) const;
    int SelectRow(const platform::db::TableRows& table, const QString& filter, UINT value, int index,
                  std::size_t* row) const;

    QString m_strFolder;
    std::unique_ptr<LegacyDatabase> m_db;
    Progress m_progress;
    int m_nEntries = 0;

    QString m_tempFolder;
    DatabaseFactory m_factory;
    platform::db::TableRows m_groups;
    platform::db::TableRows m_patients;
    platform::db::TableRows m_records;
    // Ordered row lists of the queries run so far: the import asks for the
    // same query once per row.
    using QueryKey = std::tuple<const platform::db::TableRows*, QString, UINT>;
    mutable std::map<QueryKey, std::vector<std::size_t>> m_queries;
};
