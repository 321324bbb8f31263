/*
 * Feeds a stream to a decoder block by block, produces bare keystream bytes, and diverts Qt's
 * messages into a list that tests can read. The list and the saved handler are globals shared by
 * all TraceCapture objects. One capture must therefore end before the next begins: a nested one
 * would clear the outer one's lines and save Collect as the handler to go back to.
 */
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"

#include "tests/support/recorder/FakeKeystream.h"

#include <QtGlobal>
#include <mutex>

namespace kvrtest {

namespace {

std::mutex g_traceLock;
QStringList g_traces;
QtMessageHandler g_previous = nullptr;

// Qt calls this on whichever thread logs a message, hence the lock around the list.
void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(g_traceLock);
    g_traces << text;
}

} // namespace

std::vector<std::uint16_t> DecodeInBlocks(CKVRProcessor& decoder, std::span<const std::uint8_t> bytes,
                                          std::size_t blockSize) {
    std::vector<std::uint16_t> all;
    std::vector<std::uint16_t> block;
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        const std::size_t length = std::min(blockSize, bytes.size() - at);
        // The joining below counts on block holding the samples of this call alone.
        decoder.Decode(bytes.data() + at, static_cast<std::uint32_t>(length), block);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

std::vector<std::uint8_t> KeystreamBytes(int kind, std::size_t count) {
    FakeKeystream keystream(kind, BuiltInRecorderKeys());
    std::vector<std::uint8_t> bytes(count);
    // A stream cipher combines its keystream with the data by XOR, so enciphering zeros yields the
    // keystream itself.
    for (std::uint8_t& b : bytes)
        b = keystream.Encipher(0);
    return bytes;
}

TraceCapture::TraceCapture() {
    std::lock_guard lock(g_traceLock);
    g_traces.clear();
    // The list is emptied before Collect takes over, so no line from an earlier capture is counted
    // in this one.
    g_previous = qInstallMessageHandler(Collect);
}

TraceCapture::~TraceCapture() {
    qInstallMessageHandler(g_previous);
}

QStringList TraceCapture::lines() const {
    // The copy is made under the lock, so the caller can go through it while messages still
    // arrive.
    std::lock_guard lock(g_traceLock);
    return g_traces;
}

int TraceCapture::count(const QString& part) const {
    std::lock_guard lock(g_traceLock);
    int n = 0;
    for (const QString& line : g_traces)
        n += line.contains(part) ? 1 : 0;
    return n;
}

} // namespace kvrtest
