// Speed of the texts every window draws: loading a language-sized key file,
// looking a text up by id, and hashing a downloaded installer.
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/KVRMLString.h"
#include "KVRSDK/Md5.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A scrambled key file of 2000 pairs, like a language file.
QString WriteLanguageSizedFile(const QTemporaryDir& dir) {
    // The file does not exist yet in the fresh directory, so Load only gives the object its path.
    // The pairs are set next, and Close comes last so that the returned path names a complete
    // file.
    const QString path = dir.filePath(QStringLiteral("Quorvane_EN.lng"));
    CKVRKeyFile file;
    file.Load(path, 1, 0);
    for (int i = 0; i < 2000; ++i)
        file.Set(QStringLiteral("IDS_TEXT_%1").arg(i),
                 QStringLiteral("A short text of a label number %1").arg(i), CKVRKeyFile::kScrambledMarker);
    file.Close(1, 0);
    return path;
}

void BM_LoadLanguageSizedKeyFile(benchmark::State& state) {
    // The directory is removed with this object, so it must outlive the timed loop.
    QTemporaryDir dir;
    const QString path = WriteLanguageSizedFile(dir);
    for (auto _ : state) {
        // A new object for each pass keeps pairs of an earlier load out of the measurement;
        // building and destroying it is timed too.
        CKVRKeyFile file;
        benchmark::DoNotOptimize(file.SetEscapeMode(TRUE)->Load(path, 1, 0));
    }
}
BENCHMARK(BM_LoadLanguageSizedKeyFile)->Unit(benchmark::kMicrosecond);

void BM_GetString(benchmark::State& state) {
    CKVRMLString table;
    table.RegisterStringNames();
    const auto& names = CKVRMLString::StringNames();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.GetString(names[i].id));
        // Walks through all ids and wraps at the end, so the result is not that of one repeated
        // lookup.
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetString);

void BM_Md5(benchmark::State& state) {
    const std::vector<unsigned char> data(1 << 20, 0x5A);
    for (auto _ : state) {
        MD5_CTX context;
        MD5Init(&context);
        MD5Update(&context, data.data(), static_cast<int>(data.size()));
        unsigned char digest[16];
        MD5Final(digest, &context);
        benchmark::DoNotOptimize(digest);
    }
    // Makes the report show bytes per second, from 1 MiB per pass.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond);

} // namespace
