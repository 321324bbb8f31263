// Helpers of the stream decoder tests: decoding a stream in blocks, the
// keystream a recorder uses, and the decoder's trace lines.
#pragma once

#include "KVRSDK/KVRProcessor.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

namespace kvrtest {

// Decodes the bytes in blocks of `blockSize` and joins the samples.
std::vector<std::uint16_t> DecodeInBlocks(CKVRProcessor& decoder, std::span<const std::uint8_t> bytes,
                                          std::size_t blockSize = 4096);

// The first `count` bytes of the kind's keystream after a restart.
std::vector<std::uint8_t> KeystreamBytes(int kind, std::size_t count);

// Collects the debug output while it lives (and keeps it off the console).
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    QStringList lines() const;
    int count(const QString& part) const;
};

} // namespace kvrtest
