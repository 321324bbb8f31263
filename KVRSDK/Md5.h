// The MD5 message digest (RFC 1321), fed in pieces: the update check
// compares a downloaded installer's digest with the announced one.
#pragma once

#include <cstdint>

struct MD5_CTX {
    std::uint32_t count[2]; // bits taken so far, low word first
    std::uint32_t state[4]; // A, B, C, D
    unsigned char buffer[64];
};

void MD5Init(MD5_CTX* context);
// Hashes length bytes; a length of 0 or less does nothing.
void MD5Update(MD5_CTX* context, const unsigned char* data, int length);
// Pads the message and writes the 16-byte digest; initialise again before
// hashing another message.
void MD5Final(unsigned char digest[16], MD5_CTX* context);
// Writes 32 lower-case hexadecimal characters and a terminating zero.
void MD5DigestToHex(const unsigned char digest[16], char text[33]);
