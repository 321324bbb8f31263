/*
 * Converts requests and answers between structs and bytes, each number stored low byte first
 * whatever the machine's own order. Writer and Reader go through the fields in sequence without
 * names or tags, so an encoder and its parser must list the same fields in the same order and
 * widths. The parsers check the size before reading and write their output only once the whole
 * frame has passed.
 */
#include "platform/ipc/Frame.h"

#include <algorithm>

namespace platform::ipc {
namespace {

constexpr std::uint16_t kRequestKind = 1;
constexpr std::uint16_t kAnswerKind = 2;
// magic, version, kind, name length, reserved, target, wParam, lParam
constexpr std::size_t kRequestHeaderSize = 4 + 2 + 2 + 2 + 2 + 8 + 8 + 8;
// magic, version, kind, result
constexpr std::size_t kAnswerSize = 4 + 2 + 2 + 8;

class Writer {
public:
    // Writes 0x0102 in two bytes as 02 01; bits above the given width are dropped.
    void put(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Moves the buffer out, so the writer is finished afterwards.
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

class Reader {
public:
    explicit Reader(const std::uint8_t* data) : m_data(data) {}
    // Does no bounds check: the caller must know that `bytes` more bytes are there. The cast comes
    // before the shift because a byte promoted to int could not be shifted by 32 or more.
    std::uint64_t get(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint64_t>(m_data[m_offset + i]) << (8 * i);
        m_offset += bytes;
        return value;
    }
    const std::uint8_t* here() const { return m_data + m_offset; }

private:
    const std::uint8_t* m_data;
    std::size_t m_offset = 0;
};

bool headerMatches(Reader& reader, std::uint16_t kind) {
    const bool magic = reader.get(4) == kFrameMagic;
    const bool version = reader.get(2) == kFrameVersion;
    // The kind is read only if magic and version match, so after a failure the reader's position
    // is not fixed and the caller must stop. On success it stands at byte 8.
    return magic && version && reader.get(2) == kind;
}

} // namespace

std::vector<std::uint8_t> EncodeRequestFrame(const RequestFrame& frame) {
    const std::string& name = frame.name;
    // An empty vector signals failure. The length travels in two bytes, so kMaxNameBytes must not
    // exceed 65535.
    if (name.empty() || name.size() > kMaxNameBytes || name.find('\0') != std::string::npos)
        return {};
    Writer writer;
    writer.put(kFrameMagic, 4);
    writer.put(kFrameVersion, 2);
    writer.put(kRequestKind, 2);
    writer.put(name.size(), 2);
    writer.put(0, 2);
    writer.put(frame.target, 8);
    writer.put(frame.wParam, 8);
    writer.put(frame.lParam, 8);
    writer.bytes().insert(writer.bytes().end(), name.begin(), name.end());
    return writer.take();
}

std::vector<std::uint8_t> EncodeAnswerFrame(std::int64_t result) {
    Writer writer;
    writer.put(kFrameMagic, 4);
    writer.put(kFrameVersion, 2);
    writer.put(kAnswerKind, 2);
    // A negative result keeps its bit pattern: -1 travels as eight FF bytes and is cast back in
    // ParseAnswerFrame.
    writer.put(static_cast<std::uint64_t>(result), 8);
    return writer.take();
}

bool ParseRequestFrame(const std::uint8_t* data, std::size_t size, RequestFrame* frame) {
    if (!data || !frame || size < kRequestHeaderSize || size > kMaxFrameSize)
        return false;
    Reader reader(data); // the size was checked before any read
    if (!headerMatches(reader, kRequestKind))
        return false;
    const std::size_t nameSize = reader.get(2);
    // The first test also moves the reader past the reserved field, so it has to stay in front.
    // The size must match exactly: a name of 5 bytes needs a frame of 41, and one byte more or
    // less is refused.
    if (reader.get(2) != 0 || nameSize == 0 || nameSize > kMaxNameBytes ||
        kRequestHeaderSize + nameSize != size)
        return false;
    // Filled aside, so that `*frame` is untouched if the name is refused below.
    RequestFrame parsed;
    parsed.target = reader.get(8);
    parsed.wParam = reader.get(8);
    parsed.lParam = reader.get(8);
    // The name has no terminator in the frame; its length comes from the header.
    parsed.name.assign(reinterpret_cast<const char*>(reader.here()), nameSize);
    if (std::find(parsed.name.begin(), parsed.name.end(), '\0') != parsed.name.end())
        return false;
    *frame = std::move(parsed);
    return true;
}

bool ParseAnswerFrame(const std::uint8_t* data, std::size_t size, std::int64_t* result) {
    // An answer has a fixed size of 16 bytes, so longer input is refused as well as shorter.
    if (!data || !result || size != kAnswerSize)
        return false;
    Reader reader(data); // the size was checked before any read
    if (!headerMatches(reader, kAnswerKind))
        return false;
    *result = static_cast<std::int64_t>(reader.get(8));
    return true;
}

} // namespace platform::ipc
