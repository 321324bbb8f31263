#include "KVRSDK/Numkit/ZlibStreams.h"

#include "KVRSDK/Numkit/FileIO.h"

#include <algorithm>
#include <libdeflate.h>
#include <limits>
#include <memory>
#include <zlib.h>

namespace {

constexpr uInt kMaximumStep = std::numeric_limits<uInt>::max();
constexpr std::uint64_t kReadSlack = 65536;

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

bool InflateWhole(InputFile& file, std::uint64_t streamLength, std::span<std::uint8_t> output) {
    // No zlib writer makes a stream twice as long as its content, so what
    // lies beyond that is never read: a file padded out to gigabytes costs no
    // more memory than a sound one.
    const std::uint64_t wanted =
        std::min<std::uint64_t>(streamLength, 2 * std::uint64_t{output.size()} + kReadSlack);
    if (wanted == 0 || wanted > std::numeric_limits<std::size_t>::max())
        return false;
    const auto length = static_cast<std::size_t>(wanted);
    // Read into memory that is not cleared first: every byte is overwritten.
    const auto stream = std::make_unique_for_overwrite<std::uint8_t[]>(length);
    if (!file.Read(stream.get(), length))
        return false; // the stream is cut short
    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor)
        return false;
    // Without a place for the produced length, anything but an exact fill
    // fails: a shorter stream as LIBDEFLATE_SHORT_OUTPUT, a longer one as
    // LIBDEFLATE_INSUFFICIENT_SPACE.
    return libdeflate_zlib_decompress(decompressor.get(), stream.get(), length, output.data(), output.size(),
                                      nullptr) == LIBDEFLATE_SUCCESS;
}
