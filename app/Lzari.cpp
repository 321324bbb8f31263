/*
 * Codes and decodes byte streams with LzariCoder, whose encoder and decoder mirror each other.
 * encode() keeps the coming bytes in a ring buffer, lets insertNode find the longest earlier match
 * and sends a literal, or a length and a distance, through encodeInterval, which turns shares of a
 * number interval into bits. decode() reads the bits back through narrowDecode and rebuilds the
 * same ring. Both sides must start from the same blank-filled ring and the same models and update
 * them after the same symbols, so a change to one side alone makes streams undecodable. The free
 * functions at the end wrap codeDevices for byte arrays, files and open devices.
 */
#include "app/Lzari.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstdint>
#include <memory>

namespace {

// Must be a power of two, because kRingMask wraps positions with a bitwise and: 4095 + 1 becomes
// 0.
constexpr int kRingSize = 4096;                        // ring buffer
constexpr int kRingMask = kRingSize - 1;               //
constexpr int kMaxMatch = 60;                          // longest match
constexpr int kThreshold = 2;                          // matches up to this length are literals
constexpr int kNil = kRingSize;                        // no node in the trees
// Codes 0 to 255 are literal bytes, 256 to 313 are matches of 3 to 60 bytes: length n has the code
// 255 - 2 + n.
constexpr int kSymbols = 256 - kThreshold + kMaxMatch; // 314
constexpr int kPrecision = 15;
constexpr std::uint64_t kQ1 = std::uint64_t(1) << kPrecision; // 0x8000
constexpr std::uint64_t kQ2 = 2 * kQ1;
constexpr std::uint64_t kQ3 = 3 * kQ1;
constexpr std::uint64_t kQ4 = 4 * kQ1; // 0x20000
// After each coding step the interval is wider than kQ1 (32768), so with a total of at most 32767
// even a symbol counted once keeps a share of at least one unit. A larger total could leave a
// symbol an empty share, which cannot be decoded.
constexpr unsigned kMaxCum = kQ1 - 1;  // 32767
// A stream of a conforming encoder never makes the decoder read more than the
// 17 bits of its start beyond its end; a few more are tolerated.
constexpr std::uint64_t kMaxBitsPastEnd = 32;
constexpr qint64 kIoChunk = 64 * 1024;

// Reads one byte at a time from a device through a buffer.
class ByteReader {
public:
    explicit ByteReader(QIODevice* device) : m_device(device) {}
    // -1 at the end of the input or on a read error.
    int get() {
        if (m_pos == m_filled && !refill())
            return -1;
        // The cast keeps a byte of 255 apart from the -1 that marks the end.
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }
    // Counts what was taken from the device, including bytes still waiting in the buffer.
    qint64 consumed() const { return m_total; }

private:
    bool refill() {
        m_buffer.resize(kIoChunk);
        const qint64 got = m_device->read(m_buffer.data(), kIoChunk);
        m_pos = 0;
        // A read error (-1) counts as 0 bytes, so m_pos equals m_filled again and the next get()
        // also goes to refill().
        m_filled = got > 0 ? got : 0;
        m_total += m_filled;
        return m_filled > 0;
    }
    QIODevice* m_device;
    QByteArray m_buffer;
    qint64 m_pos = 0;
    qint64 m_filled = 0;
    qint64 m_total = 0;
};

// Writes bytes to a device through a buffer; remembers a failed write.
class ByteWriter {
public:
    explicit ByteWriter(QIODevice* device) : m_device(device) { m_buffer.reserve(kIoChunk); }
    // A failed write is not reported here; it stays in m_failed until the coder's last flush()
    // returns it.
    void put(unsigned char byte) {
        m_buffer.append(static_cast<char>(byte));
        if (m_buffer.size() >= kIoChunk)
            flush();
    }
    bool flush() {
        if (!m_buffer.isEmpty() && m_device->write(m_buffer) != m_buffer.size())
            m_failed = true;
        // Emptied after a failure too, so the buffer does not grow while the coding runs on.
        m_buffer.clear();
        return !m_failed;
    }
    bool failed() const { return m_failed; }

private:
    QIODevice* m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};

// The whole state of one coding: trees, ring buffer, models and registers.
class LzariCoder {
public:
    LzariCoder(QIODevice* in, QIODevice* out) : m_in(in), m_out(out) {}
    bool encode();
    bool decode();

private:
    // Match finder: binary search trees over the ring buffer.
    void initTree();
    void insertNode(int r);
    void deleteNode(int p);
    // Symbol and position models.
    void startModel();
    void updateModel(int sym);
    int findSymbol(unsigned target) const;
    int findPosition(unsigned target) const;
    // Encoder side.
    void putBit(int bit);
    void output(int bit);
    void encodeInterval(unsigned cumHigh, unsigned cumLow, unsigned total);
    void encodeChar(int ch);
    void encodePosition(int position);
    void encodeEnd();
    // Decoder side.
    int getBit();
    bool narrowDecode(unsigned cumHigh, unsigned cumLow, unsigned total);
    int decodeChar();
    int decodePosition();
    bool writeLength(std::uint32_t length);
    bool readLength(std::uint32_t* length);
    void emitDecoded(unsigned char byte, int* r);

    QIODevice* m_in;
    QIODevice* m_out;
    // Built from m_in and m_out, which must therefore stay declared above the reader and the
    // writer.
    ByteReader m_reader{m_in};
    ByteWriter m_writer{m_out};

    // While encoding, the first 59 bytes of the ring are repeated behind its end, so insertNode
    // can compare 60 bytes from index 4095 without wrapping.
    std::array<unsigned char, kRingSize + kMaxMatch - 1> m_text{};
    std::array<int, kRingSize + 1> m_lson{};
    // Entries 4097 to 4352 are the roots of 256 trees, one for each first byte of a string; a root
    // has a right child only.
    std::array<int, kRingSize + 257> m_rson{};
    // Slot kNil is a dummy: the tree code sets the parent of a child without testing whether the
    // child exists.
    std::array<int, kRingSize + 1> m_dad{};
    int m_matchPosition = 0;
    int m_matchLength = 0;

    std::array<int, kSymbols> m_charToSym{};
    std::array<int, kSymbols + 1> m_symToChar{};
    std::array<unsigned, kSymbols + 1> m_symFreq{};
    // m_symCum[sym] is the sum of the counts behind sym. It falls from the total at index 0 to 0
    // at kSymbols, and sym owns the range from m_symCum[sym] up to, but not including,
    // m_symCum[sym - 1].
    std::array<unsigned, kSymbols + 1> m_symCum{};
    std::array<unsigned, kRingSize + 1> m_positionCum{};

    std::uint64_t m_low = 0;
    std::uint64_t m_high = kQ4;
    std::uint64_t m_value = 0;
    // Bits owed while the interval lay around the middle; output() sends them as the opposite of
    // the next known bit.
    std::uint64_t m_shifts = 0;
    unsigned m_putBuffer = 0;
    unsigned m_putMask = 128;
    int m_getBuffer = 0;
    // Zero makes the first getBit() fetch a byte.
    unsigned m_getMask = 0;
    std::uint64_t m_bitsPastEnd = 0;
    bool m_corrupt = false;
};

void LzariCoder::initTree() {
    // The other child links need no start value, since insertNode sets them for each node it adds.
    for (int i = kRingSize + 1; i <= kRingSize + 256; i++)
        m_rson[i] = kNil;
    for (int i = 0; i < kRingSize; i++)
        m_dad[i] = kNil;
}

// Inserts the string at r into its tree and leaves the longest match (the
// nearest of several) in m_matchLength and m_matchPosition.
void LzariCoder::insertNode(int r) {
    // A root has no string to compare, so the walk starts as if the key were greater and goes
    // right.
    int cmp = 1;
    const unsigned char* key = &m_text[r];
    int p = kRingSize + 1 + key[0];
    m_rson[r] = m_lson[r] = kNil;
    m_matchLength = 0;
    for (;;) {
        if (cmp >= 0) {
            if (m_rson[p] == kNil) {
                m_rson[p] = r;
                m_dad[r] = p;
                return;
            }
            p = m_rson[p];
        } else {
            if (m_lson[p] == kNil) {
                m_lson[p] = r;
                m_dad[r] = p;
                return;
            }
            p = m_lson[p];
        }
        // Byte 0 is equal for all strings of one tree, so the comparison starts at 1.
        int i = 1;
        for (; i < kMaxMatch; i++)
            if ((cmp = key[i] - m_text[p + i]) != 0)
                break;
        if (i > kThreshold) {
            const int distance = (r - p) & kRingMask;
            if (i > m_matchLength) {
                m_matchPosition = distance;
                if ((m_matchLength = i) >= kMaxMatch)
                    break;
            } else if (i == m_matchLength && distance < m_matchPosition) {
                // A nearer match of equal length costs no more bits, because the position model
                // gives short distances the larger shares.
                m_matchPosition = distance;
            }
        }
    }
    // A full-length match: r takes p's place in the tree.
    m_dad[r] = m_dad[p];
    // The two strings agree in all 60 bytes, so the tree's order holds, and r stays in the ring
    // longer than p. With kNil as its parent, p is later skipped by deleteNode.
    m_lson[r] = m_lson[p];
    m_rson[r] = m_rson[p];
    m_dad[m_lson[p]] = r;
    m_dad[m_rson[p]] = r;
    if (m_rson[m_dad[p]] == p)
        m_rson[m_dad[p]] = r;
    else
        m_lson[m_dad[p]] = r;
    m_dad[p] = kNil;
}

void LzariCoder::deleteNode(int p) {
    // True for positions never inserted, as early in a coding, and for those a full-length match
    // replaced.
    if (m_dad[p] == kNil)
        return;
    int q;
    if (m_rson[p] == kNil) {
        q = m_lson[p];
    } else if (m_lson[p] == kNil) {
        q = m_rson[p];
    } else {
        // With two children, the greatest node of the left subtree takes p's place: it sorts after
        // the rest of the left side and before the whole right side.
        q = m_lson[p];
        if (m_rson[q] != kNil) {
            do {
                q = m_rson[q];
            } while (m_rson[q] != kNil);
            // q has no right child, so its left child can fill the gap before q moves up.
            m_rson[m_dad[q]] = m_lson[q];
            m_dad[m_lson[q]] = m_dad[q];
            m_lson[q] = m_lson[p];
            m_dad[m_lson[p]] = q;
        }
        m_rson[q] = m_rson[p];
        m_dad[m_rson[p]] = q;
    }
    m_dad[q] = m_dad[p];
    if (m_rson[m_dad[p]] == p)
        m_rson[m_dad[p]] = q;
    else
        m_lson[m_dad[p]] = q;
    m_dad[p] = kNil;
}

void LzariCoder::startModel() {
    m_symCum[kSymbols] = 0;
    for (int sym = kSymbols; sym >= 1; sym--) {
        const int ch = sym - 1;
        m_charToSym[ch] = sym;
        m_symToChar[sym] = ch;
        m_symFreq[sym] = 1;
        m_symCum[sym - 1] = m_symCum[sym] + m_symFreq[sym];
    }
    // Differs from every real count, which is at least 1, and so stops the search in updateModel
    // at symbol 1.
    m_symFreq[0] = 0;
    m_positionCum[kRingSize] = 0;
    // Position i - 1 gets the share 10000 / (i + 200): 49 for position 0, falling to 2 for
    // position 4095. No share is 0, and the total stays below 32768.
    for (int i = kRingSize; i >= 1; i--)
        m_positionCum[i - 1] = m_positionCum[i] + 10000 / (i + 200);
}

// Counts one more occurrence of sym, halving all counts when the total gets
// too large and keeping the symbols sorted by frequency.
void LzariCoder::updateModel(int sym) {
    if (m_symCum[0] >= kMaxCum) {
        unsigned c = 0;
        // Rounding up leaves a count of 1 at 1, so no symbol loses its share, and it keeps the
        // order: 5 and 4 become 3 and 2.
        for (int i = kSymbols; i > 0; i--) {
            m_symCum[i] = c;
            c += (m_symFreq[i] = (m_symFreq[i] + 1) >> 1);
        }
        m_symCum[0] = c;
    }
    // sym trades places with the first symbol of equal count before it is increased, so one swap
    // keeps the counts sorted. With counts 5, 3, 3, 3 and sym 4, i stops at 2 and the counts
    // become 5, 4, 3, 3.
    int i = sym;
    while (m_symFreq[i] == m_symFreq[i - 1])
        i--;
    if (i < sym) {
        const int chI = m_symToChar[i];
        const int chSym = m_symToChar[sym];
        m_symToChar[i] = chSym;
        m_symToChar[sym] = chI;
        m_charToSym[chI] = sym;
        m_charToSym[chSym] = i;
    }
    m_symFreq[i]++;
    while (--i >= 0)
        m_symCum[i]++;
}

// Binary search over falling sums for the symbol with m_symCum[sym] <= target < m_symCum[sym - 1];
// target must be below the total.
int LzariCoder::findSymbol(unsigned target) const {
    int i = 1;
    int j = kSymbols;
    while (i < j) {
        const int k = (i + j) / 2;
        if (m_symCum[k] > target)
            i = k + 1;
        else
            j = k;
    }
    return i;
}

int LzariCoder::findPosition(unsigned target) const {
    int i = 1;
    int j = kRingSize;
    while (i < j) {
        const int k = (i + j) / 2;
        if (m_positionCum[k] > target)
            i = k + 1;
        else
            j = k;
    }
    // Positions count from 0, symbols from 1.
    return i - 1;
}

// Fills each byte from its highest bit down, the order in which getBit takes them out.
void LzariCoder::putBit(int bit) {
    if (bit)
        m_putBuffer |= m_putMask;
    if ((m_putMask >>= 1) == 0) {
        m_writer.put(static_cast<unsigned char>(m_putBuffer));
        m_putBuffer = 0;
        m_putMask = 128;
    }
}

void LzariCoder::output(int bit) {
    putBit(bit);
    for (; m_shifts > 0; m_shifts--)
        putBit(!bit);
}

void LzariCoder::encodeInterval(unsigned cumHigh, unsigned cumLow, unsigned total) {
    const std::uint64_t range = m_high - m_low;
    // Set before m_low, because both ends are measured from the old m_low.
    m_high = m_low + (range * cumHigh) / total;
    m_low += (range * cumLow) / total;
    for (;;) {
        // In the lower half the next bit is 0, in the upper half 1. An interval within the middle
        // two quarters leaves it open, so the interval is widened and a bit is owed: 40000 to
        // 90000 becomes 14464 to 114464 with m_shifts one higher.
        if (m_high <= kQ2) {
            output(0);
        } else if (m_low >= kQ2) {
            output(1);
            m_low -= kQ2;
            m_high -= kQ2;
        } else if (m_low >= kQ1 && m_high <= kQ3) {
            m_shifts++;
            m_low -= kQ1;
            m_high -= kQ1;
        } else {
            break;
        }
        m_low += m_low;
        m_high += m_high;
    }
}

void LzariCoder::encodeChar(int ch) {
    // The symbol is coded with the counts from before it and counted afterwards; decodeChar keeps
    // the same order.
    const int sym = m_charToSym[ch];
    encodeInterval(m_symCum[sym - 1], m_symCum[sym], m_symCum[0]);
    updateModel(sym);
}

void LzariCoder::encodePosition(int position) {
    encodeInterval(m_positionCum[position], m_positionCum[position + 1], m_positionCum[0]);
}

// The bit sent and the opposite one after it select a quarter that lies wholly inside the
// interval, so the last symbol decodes whatever bits follow.
void LzariCoder::encodeEnd() {
    m_shifts++;
    output(m_low < kQ1 ? 0 : 1);
    // Seven zeros push out the last data bits however full their byte is; bits that complete no
    // further byte are dropped.
    for (int i = 0; i < 7; i++)
        putBit(0);
}

int LzariCoder::getBit() {
    if ((m_getMask >>= 1) == 0) {
        m_getBuffer = m_reader.get();
        m_getMask = 128;
        if (m_getBuffer < 0) {
            m_getBuffer = 0;
            // Counted by whole bytes, so the limit of 32 tolerates four missing bytes and the
            // fifth fails the stream.
            m_bitsPastEnd += 8;
        }
    }
    return (m_getBuffer & m_getMask) != 0;
}

// Narrows the interval to the decoded symbol's share and shifts in new bits.
// False when the stream is corrupt: the value left the interval or the
// stream ran out far behind its end.
bool LzariCoder::narrowDecode(unsigned cumHigh, unsigned cumLow, unsigned total) {
    const std::uint64_t range = m_high - m_low;
    m_high = m_low + (range * cumHigh) / total;
    m_low += (range * cumLow) / total;
    for (;;) {
        // m_value makes the same moves as the interval and so keeps its place in it; each doubling
        // takes in one new bit.
        if (m_low >= kQ2) {
            m_value -= kQ2;
            m_low -= kQ2;
            m_high -= kQ2;
        } else if (m_low >= kQ1 && m_high <= kQ3) {
            m_value -= kQ1;
            m_low -= kQ1;
            m_high -= kQ1;
        } else if (m_high > kQ2) {
            break;
        }
        m_low += m_low;
        m_high += m_high;
        m_value = 2 * m_value + getBit();
    }
    return m_value >= m_low && m_value < m_high && m_bitsPastEnd <= kMaxBitsPastEnd;
}

int LzariCoder::decodeChar() {
    if (m_value < m_low || m_value >= m_high)
        return -1;
    const std::uint64_t range = m_high - m_low;
    // Scales the value's place in the interval to the total count. At the start, value 131071 in a
    // range of 131072 with a total of 314 gives target 313, which is symbol 1, the byte 0.
    const int sym = findSymbol(static_cast<unsigned>(((m_value - m_low + 1) * m_symCum[0] - 1) / range));
    if (!narrowDecode(m_symCum[sym - 1], m_symCum[sym], m_symCum[0]))
        return -1;
    // Read before updateModel, which may give sym another code.
    const int ch = m_symToChar[sym];
    updateModel(sym);
    return ch;
}

int LzariCoder::decodePosition() {
    const std::uint64_t range = m_high - m_low;
    const int position =
        findPosition(static_cast<unsigned>(((m_value - m_low + 1) * m_positionCum[0] - 1) / range));
    if (!narrowDecode(m_positionCum[position], m_positionCum[position + 1], m_positionCum[0]))
        return -1;
    return position;
}

bool LzariCoder::writeLength(std::uint32_t length) {
    for (int i = 0; i < 4; i++)
        m_writer.put(static_cast<unsigned char>(length >> (8 * i)));
    return m_writer.flush();
}

bool LzariCoder::readLength(std::uint32_t* length) {
    *length = 0;
    for (int i = 0; i < 4; i++) {
        const int byte = m_reader.get();
        if (byte < 0)
            return false;
        *length |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    return true;
}

bool LzariCoder::encode() {
    // The length is written ahead of the data, so the size must be known before the first byte is
    // read.
    if (m_in->isSequential())
        return false;
    const qint64 size = m_in->size();
    if (size < 0 || size > qint64(UINT32_MAX) || !m_in->seek(0))
        return false;
    if (!writeLength(static_cast<std::uint32_t>(size)))
        return false;
    // An empty input is coded as the four length bytes alone, and decode() stops after them as
    // well.
    if (size == 0)
        return true;
    startModel();
    initTree();
    int s = 0;
    int r = kRingSize - kMaxMatch;
    // decode() sets the same blanks, because matches may reach back before the first byte of data.
    for (int i = s; i < r; i++)
        m_text[i] = ' ';
    int len = 0;
    for (int c; len < kMaxMatch && (c = m_reader.get()) >= 0; len++)
        m_text[r + len] = static_cast<unsigned char>(c);
    // Enters the strings that begin in the blanks, so that data starting with blanks can match at
    // once.
    for (int i = 1; i <= kMaxMatch; i++)
        insertNode(r - i);
    // Goes last, because the match fields must describe the string at r.
    insertNode(r);
    do {
        // Beyond the remaining len bytes the buffer holds no input, so a match must not extend
        // there.
        if (m_matchLength > len)
            m_matchLength = len;
        if (m_matchLength <= kThreshold) {
            m_matchLength = 1;
            encodeChar(m_text[r]);
        } else {
            encodeChar(255 - kThreshold + m_matchLength);
            // Distances start at 1, positions at 0; decode() adds the 1 back.
            encodePosition(m_matchPosition - 1);
        }
        const int lastMatchLength = m_matchLength;
        int i = 0;
        for (int c; i < lastMatchLength && (c = m_reader.get()) >= 0; i++) {
            // The old string leaves its tree before its byte is overwritten, since the tree's
            // order rests on the buffer's contents.
            deleteNode(s);
            m_text[s] = static_cast<unsigned char>(c);
            if (s < kMaxMatch - 1)
                m_text[s + kRingSize] = static_cast<unsigned char>(c);
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            insertNode(r);
        }
        // After the end of the input the window moves on without new bytes, and len counts down
        // what is still to be coded.
        while (i++ < lastMatchLength) {
            deleteNode(s);
            s = (s + 1) & kRingMask;
            r = (r + 1) & kRingMask;
            if (--len)
                insertNode(r);
        }
    } while (len > 0);
    encodeEnd();
    // An input that changed size while it was read would not decode.
    return m_writer.flush() && m_reader.consumed() == size;
}

void LzariCoder::emitDecoded(unsigned char byte, int* r) {
    m_writer.put(byte);
    m_text[*r] = byte;
    *r = (*r + 1) & kRingMask;
}

bool LzariCoder::decode() {
    std::uint32_t length = 0;
    if (!readLength(&length))
        return false;
    if (length == 0)
        return true;
    // Loads 17 bits, the width of the full interval up to kQ4.
    for (int i = 0; i < kPrecision + 2; i++)
        m_value = 2 * m_value + getBit();
    startModel();
    for (int i = 0; i < kRingSize - kMaxMatch; i++)
        m_text[i] = ' ';
    int r = kRingSize - kMaxMatch;
    std::uint32_t count = 0;
    while (count < length) {
        const int c = decodeChar();
        if (c < 0)
            break;
        if (c < 256) {
            emitDecoded(static_cast<unsigned char>(c), &r);
            count++;
            continue;
        }
        const int position = decodePosition();
        if (position < 0)
            break;
        const int start = (r - position - 1) & kRingMask;
        const int matchLength = c - 255 + kThreshold;
        // Copies byte by byte, because a match may overlap its own output: position 0 with length
        // 5 repeats the last byte five times. The test of count cuts off a match that would run
        // past the stated length.
        for (int k = 0; k < matchLength && count < length; k++, count++)
            emitDecoded(m_text[(start + k) & kRingMask], &r);
    }
    // Whatever was decoded stays written; a stream that broke off fails.
    return m_writer.flush() && count == length;
}

bool codeDevices(QIODevice* in, QIODevice* out, bool encode) {
    // Every call gets a fresh coder, as both sides need untouched models; on the heap its tables
    // of some 75 KB do not burden a thread's stack.
    auto coder = std::make_unique<LzariCoder>(in, out);
    return encode ? coder->encode() : coder->decode();
}

} // namespace

namespace lzari {

QByteArray Encode(const QByteArray& input) {
    QByteArray source = input;
    QBuffer in(&source);
    QByteArray coded;
    QBuffer out(&coded);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    codeDevices(&in, &out, true);
    return coded;
}

bool Decode(const QByteArray& coded, QByteArray* output) {
    // Holds the coded bytes before *output is cleared, so both arguments may be the same array.
    QByteArray source = coded;
    QBuffer in(&source);
    output->clear();
    QBuffer out(output);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    return codeDevices(&in, &out, false);
}

} // namespace lzari

BOOL LzariCodeFileW(const QString& inPath, const QString& outPath, BOOL encode) {
    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly))
        return FALSE;
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly))
        return FALSE;
    if (!codeDevices(&in, &out, encode != FALSE)) {
        // Discards the partial output; a file already at outPath stays as it was.
        out.cancelWriting();
        return FALSE;
    }
    return out.commit() ? TRUE : FALSE;
}

BOOL LzariCodeFile(const char* inPath, const char* outPath, BOOL encode) {
    if (!inPath || !outPath)
        return FALSE;
    return LzariCodeFileW(QString::fromLocal8Bit(inPath), QString::fromLocal8Bit(outPath), encode);
}

BOOL LzariCodeStream(QIODevice* in, QIODevice* out, BOOL encode) {
    if (!in || !out)
        return FALSE;
    // The input is read in 64 KiB chunks, so after decoding its position may lie beyond the coded
    // data.
    return codeDevices(in, out, encode != FALSE) ? TRUE : FALSE;
}
