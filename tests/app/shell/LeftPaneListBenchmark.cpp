// The left pane's list rebuilds: ReloadList over 10,000 patients (target:
// under 1 s) and ShowHistoryList with 1,000 records (target: under 100 ms);
// beside them, as the reference of this machine, the store's FillPatientList
// alone over the same patients.
#include "tests/support/BenchmarkApplication.h"

#include "app/HistoryIndex.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/StartupGlobals.h"

#include "platform/datetime/OleDateTimeSpan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// 10,000 patients with one record each; the first holds 1,000 records of
// the last days, all in the history index.
const QTemporaryDir& Store() {
    static QTemporaryDir dir;
    static bool built = false;
    // Set on every call, before the early return, so that each benchmark works on this store even
    // when it was built by an earlier one.
    g_databaseFolder = dir.path() + "/Database";
    g_dataFolder = dir.path() + "/Data";
    if (built)
        return dir;
    QDir().mkpath(g_databaseFolder);
    QDir().mkpath(g_dataFolder);
    const QString ext = DeviceTypeToExtension(CPatientStore::RecordKinds().front());
    const COleDateTime now = COleDateTime::GetCurrentTime();
    for (int p = 1; p <= 10000; ++p) {
        const QString folder = g_databaseFolder + QString::asprintf("/%08d", p);
        QDir().mkdir(folder);
        CKVRKeyFile profile;
        profile.Load(folder + "/patient.profile", 1, 0);
        // Names run against the folder numbers: folder 1 holds "Patient 9999" and folder 10000
        // "Patient 0", so the order of the folders is not that of the names.
        profile.Set("Name", QString("Patient %1").arg(10000 - p), CKVRKeyFile::kScrambledMarker);
        profile.Close(1, 0);
        const int records = p == 1 ? 1000 : 1;
        for (int r = 0; r < records; ++r) {
            // Records lie 7 minutes apart, starting one minute ago. Record 999 is 6994 minutes
            // old, just under five days. The file name is made from this time, so equal times
            // would put two records in one file.
            const COleDateTime when = now - COleDateTimeSpan(0, 0, r * 7 + 1, 0);
            const QString path = folder + "/" + when.Format("%d%m%Y%H%M%S") + "." + ext;
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("r");
            if (p == 1)
                AddToHistoryIndex(path);
        }
    }
    built = true;
    return dir;
}

// A list without a window, so that the reference measures the store and not the control. It holds
// bare pointers and frees none of them; FreeListItems has to do that before the object goes.
class Rows : public CLeftListRows {
public:
    int GetItemCount() const override { return static_cast<int>(m_items.size()); }
    CLeftWndItem* GetItemData(int row) const override { return m_items[static_cast<std::size_t>(row)]; }
    // Ignores the row asked for and appends, so the rows stand in the order of the calls.
    void InsertItem(int, const QString&, CLeftWndItem* item) override { m_items.push_back(item); }
    void DeleteAllItems() override { m_items.clear(); }
    void FitColumn() override {}

private:
    std::vector<CLeftWndItem*> m_items;
};

struct Pane {
    Pane() {
        parent.Create(QString(), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 1000), nullptr, 0);
        pane.Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 900),
                    &parent, CLeftWnd::kControlId);
    }
    // The child window goes before its parent. The members follow the same order, as pane is
    // declared last and so destroyed first.
    ~Pane() {
        pane.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    CLeftWnd pane;
};

void BM_FillPatientList10000(benchmark::State& state) {
    Store();
    CPatientStore store;
    for (auto _ : state) {
        Rows rows;
        store.FillPatientList(&rows);
        benchmark::DoNotOptimize(rows.GetItemCount());
        // Inside the timed loop, so the reference includes freeing the 10,000 items as well as
        // filling the list.
        store.FreeListItems(&rows);
    }
}

void BM_ReloadList10000(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    Store();
    Pane pane;
    for (auto _ : state)
        pane.pane.ReloadList();
    // Reported beside the time, so a run over an empty list can be told from a fast one.
    state.counters["rows"] = pane.pane.m_list.GetItemCount();
}

void BM_ShowHistoryList1000(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    Store();
    Pane pane;
    // Set before the loop, so each rebuild runs with the pane already in history mode and no
    // switch is timed.
    pane.pane.m_bPatientMode = FALSE;
    for (auto _ : state)
        pane.pane.ShowHistoryList();
    state.counters["rows"] = pane.pane.m_list.GetItemCount();
}

// A fixed count keeps these slow runs short, as the library would otherwise choose the number of
// iterations itself. Building the store comes before the loops and is not timed.
BENCHMARK(BM_FillPatientList10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReloadList10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowHistoryList1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
