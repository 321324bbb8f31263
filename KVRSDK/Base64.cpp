/*
 * Turns bytes into Base64 text and back. The encoder packs three bytes into a 24-bit group and
 * hands its four 6-bit values to a LineWriter, which looks them up and breaks the lines. The
 * decoder rebuilds the same groups, lets IsBase64Char screen each character before DecodeChar sees
 * it, and flushes a partial group at the end.
 */
#include "KVRSDK/Base64.h"

const QByteArray Base64Alphabet =
    QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

namespace {

constexpr int kLineLength = 72;

// Appends alphabet characters and a CR LF after every 72 of them.
class LineWriter {
public:
    explicit LineWriter(QByteArray& out) : m_out(out) {}
    void put(unsigned value) {
        m_out.append(Base64Alphabet[static_cast<qsizetype>(value & 0x3F)]);
        if (++m_column == kLineLength) {
            m_out.append("\r\n");
            m_column = 0;
        }
    }

private:
    QByteArray& m_out;
    int m_column = 0;
};

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    // Anything but a letter, a digit or '+' ends up as 63, so the caller must have checked the
    // character first.
    return c == '+' ? 62 : 63;
}

} // namespace

BOOL IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

QByteArray Base64Encode(const unsigned char* data, int length) {
    QByteArray out;
    if (data == nullptr || length <= 0)
        return out;
    // A line of 72 characters carries 54 bytes, hence two more bytes for CR LF per 54; the 8
    // covers the padded last group.
    out.reserve(length / 3 * 4 + length / 54 * 2 + 8);
    LineWriter writer(out);
    int i = 0;
    for (; i + 2 < length; i += 3) {
        const unsigned group = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            writer.put(group >> shift);
    }
    const int left = length - i;
    if (left > 0) {
        const unsigned group = (unsigned(data[i]) << 16) | (left == 2 ? unsigned(data[i + 1]) << 8 : 0u);
        // One leftover byte needs two characters and two need three: 'M' (0x4D) gives the values
        // 19 and 16, so "TQ" and then "==".
        for (int n = 0, shift = 18; n <= left; ++n, shift -= 6)
            writer.put(group >> shift);
        out.append(left == 1 ? "==" : "=");
    }
    return out;
}

QByteArray Base64Encode(const QByteArray& data) {
    return Base64Encode(reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<int>(data.size()));
}

QByteArray Base64Decode(const QByteArray& text) {
    QByteArray out;
    unsigned group = 0;
    int held = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '=' || !IsBase64Char(c))
            break;
        group = (group << 6) | static_cast<unsigned>(DecodeChar(c));
        if (++held == 4) {
            out.append(static_cast<char>(group >> 16));
            out.append(static_cast<char>(group >> 8));
            out.append(static_cast<char>(group));
            group = 0;
            held = 0;
        }
    }
    // A partial group of two or three characters gives one or two bytes.
    if (held >= 2) {
        // Moves the bits to where four characters would have put them, so "TQ" gives 'M' again. A
        // single leftover character holds only 6 bits and is dropped.
        group <<= 6 * (4 - held);
        out.append(static_cast<char>(group >> 16));
        if (held == 3)
            out.append(static_cast<char>(group >> 8));
    }
    return out;
}
