// Packing and unpacking speed of a patient folder of 100 MB: 50 record-like
// files of 2 MB (16-bit samples of a noisy wave, which compress as recorded
// signals do) beside a profile and notes.
#include "app/KVRArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

constexpr int kRecordFiles = 50;
constexpr int kRecordBytes = 2 * 1024 * 1024;

// The seed makes each file different from the others yet the same in each run, so timings compare
// like with like. The wave reaches 800 and the noise has a deviation of 12, far inside the 16-bit
// range, so the casts do not overflow.
QByteArray signalBytes(unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 12.0);
    QByteArray bytes(kRecordBytes, '\0');
    auto* samples = reinterpret_cast<std::int16_t*>(bytes.data());
    for (int i = 0; i < kRecordBytes / 2; i++)
        samples[i] = static_cast<std::int16_t>(800.0 * std::sin(i * 0.0075) + noise(rng));
    return bytes;
}

// Writes the whole folder on construction and adds up what was really written: 50 * 2097152 + 600
// = 104858200 bytes if every write succeeds. QTemporaryDir deletes the tree, archive and unpacked
// copy included, when the object goes.
struct PatientFolder {
    QTemporaryDir dir;
    qint64 bytes = 0;
    PatientFolder() {
        const QString folder = dir.path() + "/source/00000001";
        QDir().mkpath(folder);
        for (int i = 0; i < kRecordFiles; i++) {
            // The index is padded to four digits, so file 7 is 01022023100007.dat.
            QFile file(folder + QString("/0102202310%1.dat").arg(i, 4, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            bytes += file.write(signalBytes(static_cast<unsigned>(i)));
        }
        QFile profile(folder + "/patient.profile");
        profile.open(QIODevice::WriteOnly);
        bytes += profile.write(QByteArray(600, 'p'));
    }
    QString source() const { return dir.path() + "/source"; }
    QString archive() const { return dir.path() + "/export.lz"; }
};

PatientFolder& folder() {
    // Built on first use and shared by both benchmarks, so the cost of writing it is paid once and
    // lies outside the timing loops.
    static PatientFolder instance;
    return instance;
}

void BM_PackPatientFolder(benchmark::State& state) {
    PatientFolder& f = folder();
    for (auto _ : state) {
        CKVRArchive archive;
        benchmark::DoNotOptimize(archive.Pack(f.source(), f.archive()));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    // Read after the loop, when the archive of the last pass is complete. Beside the 100 MB source
    // it shows the compression reached.
    state.counters["archive_MB"] = double(QFile(f.archive()).size()) / (1024 * 1024);
}

void BM_UnpackPatientFolder(benchmark::State& state) {
    PatientFolder& f = folder();
    CKVRArchive packer;
    // Packs for itself, outside the timing, so that this benchmark also works when a filter
    // selects it alone.
    packer.Pack(f.source(), f.archive());
    for (auto _ : state) {
        CKVRArchive archive;
        // Each pass unpacks to the same place: the first creates the files, the later ones
        // overwrite them.
        benchmark::DoNotOptimize(archive.UnpackData(f.dir.path() + "/unpacked", f.archive()));
    }
    // Counts the unpacked size and not that of the archive, which makes the rate comparable with
    // packing.
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// The number of passes is fixed because each one works through the whole folder.
BENCHMARK(BM_PackPatientFolder)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UnpackPatientFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
