// Filling the patient list from a store of 10,000 patients with 20 records
// each, and loading a history of 1,000 records at start-up: once while every
// record still lacks its side files (the first start after an import or an
// update) and once with the side files in place.
#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/StartupGlobals.h"
#include "app/HistoryIndex.h"
#include "app/PatientStore.h"
#include "platform/datetime/OleDateTimeSpan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Stands in for the list window and owns the items it still holds when it is destroyed.
class CountingRows : public CLeftListRows {
public:
    ~CountingRows() override {
        for (CLeftWndItem* item : m_items)
            delete item;
    }
    int GetItemCount() const override { return static_cast<int>(m_items.size()); }
    CLeftWndItem* GetItemData(int row) const override { return m_items[static_cast<std::size_t>(row)]; }
    // Row and text are ignored, so items stay in the order they arrive.
    void InsertItem(int, const QString&, CLeftWndItem* item) override { m_items.push_back(item); }
    void DeleteAllItems() override { m_items.clear(); }
    void FitColumn() override {}

private:
    std::vector<CLeftWndItem*> m_items;
};

// Gives day, month, year, hour, minute and second, the same pattern as the history records:
// patient 13, record 5 is 06022023051305. Days stop at 28 to suit any month, and the 20 records of
// one patient fall on different days, so no name repeats in a folder.
QString stamp(int patient, int record) {
    const int day = 1 + record % 28;
    return QString::asprintf("%02d%02d2023%02d%02d%02d", day, 1 + patient % 12, record % 24, patient % 60,
                             record % 60);
}

// The store folders are global, so each benchmark must select its own store before using
// CPatientStore.
void useStore(const QTemporaryDir& dir) {
    g_databaseFolder = dir.path() + "/Database";
    g_dataFolder = dir.path() + "/Data";
    QDir().mkpath(g_databaseFolder);
    QDir().mkpath(g_dataFolder);
}

const QTemporaryDir& bigStore() {
    static QTemporaryDir dir;
    static bool built = false;
    // Built on the first call only, as it writes 200,000 record files; the static folder lasts
    // until the program ends.
    if (!built) {
        useStore(dir);
        const QString ext = DeviceTypeToExtension(19);
        for (int p = 1; p <= 10000; p++) {
            const QString folder = g_databaseFolder + QString::asprintf("/%08d", p);
            QDir().mkdir(folder);
            CKVRKeyFile profile;
            profile.Load(folder + "/patient.profile", 1, 0);
            profile.Set("Name", QString("Patient %1").arg(p), CKVRKeyFile::kScrambledMarker);
            profile.Set("Gender", p % 2 ? "M" : "F", CKVRKeyFile::kScrambledMarker);
            profile.Close(1, 0);
            for (int r = 0; r < 20; r++) {
                QFile record(folder + "/" + stamp(p, r) + "." + ext);
                record.open(QIODevice::WriteOnly);
                // One byte per record is enough here, because this store is only used to fill the
                // list.
                record.write("r");
            }
        }
        built = true;
    }
    // Selects the store again on later calls, when the block above is skipped and the globals may
    // point to the other store.
    useStore(dir);
    return dir;
}

void BM_FillPatientList10000x20(benchmark::State& state) {
    bigStore();
    CPatientStore store;
    for (auto _ : state) {
        // Made inside the loop so that each pass fills an empty list; freeing the items is
        // therefore timed as well.
        CountingRows rows;
        store.FillPatientList(&rows);
        benchmark::DoNotOptimize(rows.GetItemCount());
    }
}

// A history of 1,000 one-minute records of a synthetic ECG.
const QTemporaryDir& historyStore() {
    static QTemporaryDir dir;
    static bool built = false;
    // Must come before the build, since CreatePatient is given no folder.
    useStore(dir);
    if (!built) {
        // 60,000 samples for one minute make 1000 per second. A beat comes every 850 samples: a
        // half sine over the first 30 that peaks at 1500, then a slow wave of height 40.
        std::vector<std::int16_t> signal(60000);
        for (std::size_t i = 0; i < signal.size(); i++) {
            const double phase = std::fmod(double(i), 850.0);
            signal[i] = static_cast<std::int16_t>(phase < 30 ? 1500 * std::sin(phase / 30 * M_PI)
                                                             : 40 * std::sin(i * 0.01));
        }
        const QString folder = CPatientStore::CreatePatient("History", "01.01.1970", "M", "");
        const COleDateTime now = COleDateTime::GetCurrentTime();
        for (int r = 0; r < 1000; r++) {
            // Records lie 7 hours apart, starting one hour ago. The oldest, r = 999, is 6994 hours
            // or about 291 days back, inside the 365 days that the benchmarks load.
            const COleDateTime when = now - COleDateTimeSpan(0, 0, r * 7 + 1, 0);
            const QString path = folder + "/" + when.Format("%d%m%Y%H%M%S") + "." + DeviceTypeToExtension(19);
            WriteRecordFile(QFile::encodeName(path).toStdString(), signal.data(),
                            static_cast<unsigned>(signal.size() * 2));
            AddToHistoryIndex(path);
        }
        built = true;
    }
    return dir;
}

// Side files are recognised by a $ anywhere in the name; the records themselves have none and
// stay.
void removeSideFiles(const QString& database) {
    for (const QString& patient : QDir(database).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& side : QDir(database + "/" + patient).entryList({"*$*"}, QDir::Files))
            QFile::remove(database + "/" + patient + "/" + side);
}

void BM_LoadHistory1000WithoutSideFiles(benchmark::State& state) {
    const QTemporaryDir& dir = historyStore();
    CPatientStore store;
    for (auto _ : state) {
        // Removal is repeated before each load, so that no pass finds files left by the one
        // before, and is kept out of the measured time.
        state.PauseTiming();
        removeSideFiles(dir.path() + "/Database");
        state.ResumeTiming();
        CHistoryList history;
        store.LoadHistory(&history, 365);
        benchmark::DoNotOptimize(history.size());
    }
}

void BM_LoadHistory1000WithSideFiles(benchmark::State& state) {
    historyStore();
    CPatientStore store;
    CHistoryList warm;
    // This untimed load comes first so that the side files are in place, even after the other
    // benchmark removed them.
    store.LoadHistory(&warm, 365);
    for (auto _ : state) {
        CHistoryList history;
        store.LoadHistory(&history, 365);
        benchmark::DoNotOptimize(history.size());
    }
    // Reports how many records were listed, so that a fast time from an empty history would show.
    state.counters["listed"] = double(warm.size());
}

// Fixed iteration counts keep the library from choosing its own, which matters with passes this
// long.
BENCHMARK(BM_FillPatientList10000x20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadHistory1000WithoutSideFiles)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadHistory1000WithSideFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
