/*
 * Points the global database and data folders at a fresh temporary directory for one test and puts
 * the earlier values back on destruction, so tests do not see each other's patients.
 */
#include "tests/app/PatientStoreFixture.h"

#include "platform/datetime/OleDateTime.h"
#include "platform/datetime/OleDateTimeSpan.h"

#include <QFile>

PatientStoreFixture::PatientStoreFixture() : m_savedDatabase(g_databaseFolder), m_savedData(g_dataFolder) {
    m_database = QString::fromStdString(m_dir.file("Database"));
    QDir().mkpath(m_database);
    QDir().mkpath(QString::fromStdString(m_dir.file("Data")));
    g_databaseFolder = m_database;
    g_dataFolder = QString::fromStdString(m_dir.file("Data"));
}

PatientStoreFixture::~PatientStoreFixture() {
    g_databaseFolder = m_savedDatabase;
    g_dataFolder = m_savedData;
}

QString PatientStoreFixture::put(const QString& relative, const QByteArray& bytes) const {
    return QString::fromStdString(m_dir.write("Database/" + relative.toStdString(), bytes.toStdString()));
}

QString PatientStoreFixture::stampHoursAgo(double hoursAgo) {
    // The span counts in days, so 12 hours become 0.5. The format keeps whole seconds only.
    const COleDateTime when = COleDateTime::GetCurrentTime() - COleDateTimeSpan(hoursAgo / 24.0);
    return when.Format("%d%m%Y%H%M%S");
}
