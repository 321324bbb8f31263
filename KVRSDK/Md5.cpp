/*
 * Computes an MD5 digest from a message that arrives in pieces. MD5Init sets the starting state,
 * MD5Update gathers bytes in the context's buffer and mixes each full 64-byte block into the
 * state, and MD5Final sends the padding and the bit count through MD5Update before writing the
 * state out. The context carries everything between calls, so they must run in that order, with
 * one context for each message.
 */
#include "KVRSDK/Md5.h"

#include <cstring>

namespace {

using u32 = std::uint32_t;

constexpr u32 kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// The sines table of RFC 1321: floor(abs(sin(i + 1)) * 2^32).
constexpr u32 kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined; kShift holds 4 to
// 23.
u32 RotateLeft(u32 x, u32 n) {
    return (x << n) | (x >> (32 - n));
}

u32 LoadWord(const unsigned char* p) {
    return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

void StoreWord(u32 value, unsigned char* p) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The four rounds of RFC 1321 over one 64-byte block. Words are read byte by
// byte, so the block needs no alignment.
void Transform(u32 state[4], const unsigned char block[64]) {
    u32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadWord(block + 4 * i);
    u32 a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        u32 f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Each round reads all 16 words in its own order: here steps 16, 17 and 18 take words
            // 1, 6 and 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const u32 rotated = RotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void MD5Init(MD5_CTX* context) {
    context->count[0] = context->count[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void MD5Update(MD5_CTX* context, const unsigned char* data, int length) {
    if (length <= 0)
        return;
    const u32 count = static_cast<u32>(length);
    u32 index = (context->count[0] >> 3) & 0x3F;
    const u32 low = context->count[0] + (count << 3);
    // An unsigned sum smaller than the old value has wrapped, so one is carried into the high
    // word.
    if (low < context->count[0])
        ++context->count[1];
    context->count[0] = low;
    // These are the top three bits of count, which the shift by 3 pushed out of the low word.
    context->count[1] += count >> 29;

    const u32 room = 64 - index;
    u32 i = 0;
    if (count >= room) {
        std::memcpy(context->buffer + index, data, room);
        Transform(context->state, context->buffer);
        // Full blocks are hashed straight from data. With an empty buffer and 200 bytes, blocks
        // start at 0, 64 and 128, and the last 8 bytes stay buffered.
        for (i = room; i + 63 < count; i += 64)
            Transform(context->state, data + i);
        index = 0;
    }
    std::memcpy(context->buffer + index, data + i, count - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX* context) {
    unsigned char bits[8];
    // The bit count is saved before padding, because MD5Update counts the padding too.
    StoreWord(context->count[0], bits);
    StoreWord(context->count[1], bits + 4);
    const u32 index = (context->count[0] >> 3) & 0x3F;
    // Pads to 56 bytes modulo 64, leaving 8 for the bit count: index 0 gives 56, 55 gives 1, and
    // 56 gives 64, which runs into another block.
    const u32 padLength = ((55 - index) & 0x3F) + 1;
    unsigned char padding[64] = {0x80};
    MD5Update(context, padding, static_cast<int>(padLength));
    MD5Update(context, bits, 8);
    for (int i = 0; i < 4; ++i)
        StoreWord(context->state[i], digest + 4 * i);
    std::memset(context, 0, sizeof *context);
}

void MD5DigestToHex(const unsigned char digest[16], char text[33]) {
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    text[32] = '\0';
}
