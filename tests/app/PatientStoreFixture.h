// A small patient store built by the tests: a database and a data folder in a
// temporary folder, patients made through the store, record and note files
// named by time stamps.
#pragma once

#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/StartupGlobals.h"
#include "app/LeftListRows.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

class PatientStoreFixture : public testing::Test {
protected:
    PatientStoreFixture();
    ~PatientStoreFixture() override;

    QString database() const { return m_database; }
    // Writes a file (parent folders made) under the database folder.
    QString put(const QString& relative, const QByteArray& bytes = "x") const;
    // A record file name of the kind at the time stamp.
    static QString recordName(const QString& stamp, int kind) {
        return stamp + "." + DeviceTypeToExtension(kind);
    }
    // The 14-digit stamp of a time `hoursAgo` before now.
    static QString stampHoursAgo(double hoursAgo);

    kvrtest::TempDir m_dir;

private:
    QString m_database;
    QString m_savedDatabase;
    QString m_savedData;
};

// The left pane's list control as rows in memory; it deletes what the store
// leaves to the rows only through FreeListItems.
class FakeListRows : public CLeftListRows {
public:
    struct Row {
        QString text;
        CLeftWndItem* item;
    };
    int GetItemCount() const override { return static_cast<int>(rows.size()); }
    CLeftWndItem* GetItemData(int row) const override { return rows[static_cast<std::size_t>(row)].item; }
    void InsertItem(int row, const QString& text, CLeftWndItem* item) override {
        rows.insert(rows.begin() + row, Row{text, item});
    }
    void DeleteAllItems() override { rows.clear(); }
    void FitColumn() override { fits++; }

    std::vector<Row> rows;
    int fits = 0;
};
