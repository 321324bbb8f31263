#include "KVRSDK/Numkit/ZlibStreams.h"

#include "KVRSDK/Numkit/FileIO.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr uInt kMaximumStep = std::numeric_limits<uInt>::max();

uInt StepOf(std::size_t left) {
    return static_cast<uInt>(std::min<std::size_t>(left, kMaximumStep));
}

} // namespace

std::optional<std::vector<std::uint8_t>>
DeflateBuffers(std::initializer_list<std::span<const std::uint8_t>> buffers) {
    std::size_t total = 0;
    for (const auto& buffer : buffers)
        total += buffer.size();
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(total)));
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK)
        return std::nullopt;
    z.next_out = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    std::size_t bufferIndex = 0;
    for (const auto& buffer : buffers) {
        const bool last = ++bufferIndex == buffers.size();
        std::size_t inLeft = buffer.size();
        z.next_in = const_cast<Bytef*>(buffer.data());
        int result = Z_OK;
        do {
            const uInt inStep = StepOf(inLeft);
            const uInt outStep = StepOf(outLeft);
            z.avail_in = inStep;
            z.avail_out = outStep;
            const bool finish = last && inStep == inLeft;
            result = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
            inLeft -= inStep - z.avail_in;
            outLeft -= outStep - z.avail_out;
            if (result == Z_STREAM_ERROR || (result == Z_BUF_ERROR && outLeft == 0)) {
                ok = false;
                break;
            }
        } while (inLeft > 0 || (last && result != Z_STREAM_END));
        if (!ok)
            break;
    }
    deflateEnd(&z);
    if (!ok)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

namespace {

// Where inflated bytes go next: the outputs in order, then one spare byte
// that only a stream longer than the outputs would reach.
class OutputCursor {
public:
    explicit OutputCursor(std::initializer_list<std::span<std::uint8_t>> outputs) : m_outputs(outputs) {}

    std::uint8_t* Target() {
        Skip();
        return Beyond() ? &m_spare : m_outputs[m_index].data() + m_used;
    }
    uInt Room() {
        Skip();
        return Beyond() ? 1 : StepOf(m_outputs[m_index].size() - m_used);
    }
    // Takes n produced bytes; false when they went beyond the outputs.
    bool Advance(uInt n) {
        if (n == 0)
            return true;
        if (Beyond())
            return false;
        m_used += n;
        return true;
    }
    bool Full() {
        Skip();
        return Beyond();
    }

private:
    void Skip() {
        while (!Beyond() && m_used == m_outputs[m_index].size()) {
            ++m_index;
            m_used = 0;
        }
    }
    bool Beyond() const { return m_index >= m_outputs.size(); }

    std::vector<std::span<std::uint8_t>> m_outputs;
    std::size_t m_index = 0;
    std::size_t m_used = 0;
    std::uint8_t m_spare = 0;
};

} // namespace

bool InflateInto(InputFile& file, std::uint64_t streamLength,
                 std::initializer_list<std::span<std::uint8_t>> outputs) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(streamLength, kChunk)));
    OutputCursor cursor(outputs);
    std::uint64_t inLeft = streamLength;
    bool ok = true;
    for (;;) {
        if (z.avail_in == 0) {
            const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(inLeft, kChunk));
            if (step == 0 || !file.Read(chunk.data(), step)) {
                ok = false; // the stream is cut short
                break;
            }
            inLeft -= step;
            z.next_in = chunk.data();
            z.avail_in = static_cast<uInt>(step);
        }
        const uInt room = cursor.Room();
        z.next_out = cursor.Target();
        z.avail_out = room;
        const int result = inflate(&z, Z_NO_FLUSH);
        if (!cursor.Advance(room - z.avail_out)) {
            ok = false; // longer than declared
            break;
        }
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK && !(result == Z_BUF_ERROR && z.avail_in == 0)) {
            ok = false;
            break;
        }
    }
    inflateEnd(&z);
    return ok && cursor.Full();
}
