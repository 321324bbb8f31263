// MD5 against the standard's test suite and against Qt's independent
// implementation; Base64 against RFC 4648's vectors, its line breaks and
// round trips.
#include "KVRSDK/Base64.h"
#include "KVRSDK/Md5.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Hashes the data in pieces whose lengths are taken in turn and repeated; without a list it goes
// in as one piece. With {1, 63, 64, 65}, 300 bytes are fed as 1, 63, 64, 65, 1, 63 and a last 43.
// Lengths in the list must be positive, or the loop would not advance.
std::string HexOf(const QByteArray& data, const std::vector<int>& pieces = {}) {
    MD5_CTX context;
    MD5Init(&context);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    int done = 0;
    for (std::size_t i = 0; done < data.size(); ++i) {
        const int piece = pieces.empty() ? int(data.size()) : pieces[i % pieces.size()];
        const int length = std::min<int>(piece, int(data.size()) - done);
        MD5Update(&context, bytes + done, length);
        done += length;
    }
    unsigned char digest[16];
    MD5Final(digest, &context);
    // Room for 32 hex digits and the terminating zero.
    char text[33];
    MD5DigestToHex(digest, text);
    return text;
}

std::string Reference(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toStdString();
}

QByteArray RandomBytes(int count, unsigned seed) {
    // The output of mt19937 is fixed by the C++ standard, so a seed gives the same bytes on each
    // run and a failing length can be repeated.
    std::mt19937 random(seed);
    QByteArray data(count, '\0');
    for (char& c : data)
        c = static_cast<char>(random() & 0xFF);
    return data;
}

TEST(Md5Test, Rfc1321TestSuite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const auto& [message, digest] : suite)
        EXPECT_EQ(HexOf(QByteArray(message)), digest) << message;
}

// MD5 works on 64-byte blocks and keeps the last 8 bytes for the length, so messages change their
// padding around 55 and 56 bytes and again at each further block. Running through all lengths
// meets these edges several times.
TEST(Md5Test, EveryLengthUpTo300AgreesWithAnIndependentImplementation) {
    const QByteArray data = RandomBytes(300, 1);
    for (int length = 0; length <= 300; ++length) {
        const QByteArray message = data.left(length);
        EXPECT_EQ(HexOf(message), Reference(message)) << length;
        // The pieces 1 and 63 fill a block exactly, 64 is a block on its own, and 65 leaves a byte
        // in the buffer for the next call.
        EXPECT_EQ(HexOf(message, {1, 63, 64, 65}), Reference(message)) << length << " in pieces";
    }
}

TEST(Md5Test, OneMegabyteInUnevenPieces) {
    const QByteArray data = RandomBytes(1 << 20, 2);
    EXPECT_EQ(HexOf(data, {1, 7, 63, 64, 65, 1000, 4093, 3}), Reference(data));
}

TEST(Md5Test, NegativeOrZeroLengthChangesNothing) {
    MD5_CTX context;
    MD5Init(&context);
    const unsigned char byte = 'a';
    // The length is signed. Taken as unsigned, −5 would become a huge count and read far past the
    // single byte. The digest must be that of the empty message.
    MD5Update(&context, &byte, -5);
    MD5Update(&context, &byte, 0);
    unsigned char digest[16];
    MD5Final(digest, &context);
    char text[33];
    MD5DigestToHex(digest, text);
    EXPECT_STREQ(text, "d41d8cd98f00b204e9800998ecf8427e");
}

QByteArray Encode(const QByteArray& data) {
    return Base64Encode(data);
}

TEST(Base64Test, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Encode(plain), QByteArray(encoded)) << plain;
        EXPECT_EQ(Base64Decode(encoded), QByteArray(plain)) << encoded;
    }
}

TEST(Base64Test, LineBreakAfterEvery72Characters) {
    // 54 bytes are 18 groups of three, which give 72 characters, and the break makes 74. A full
    // line is thus ended by a break even when nothing follows.
    const QByteArray line54 = Encode(QByteArray(54, 'x'));
    EXPECT_EQ(line54.size(), 74);
    EXPECT_TRUE(line54.endsWith("\r\n"));
    const QByteArray line55 = Encode(QByteArray(55, 'x'));
    EXPECT_EQ(line55.mid(72, 2), QByteArray("\r\n"));
    EXPECT_EQ(line55.mid(74), QByteArray("eA=="));
    // 53 bytes also give 72 characters, one of them padding, yet no break follows: it depends on
    // 18 complete groups of three bytes.
    EXPECT_FALSE(Encode(QByteArray(53, 'x')).contains('\r')) << "a short last line ends without a break";
}

// From 54 bytes on the encoded text contains line breaks, so the decoder must skip them for these
// round trips to hold.
TEST(Base64Test, RoundTripsOfEveryLengthUpTo300) {
    const QByteArray data = RandomBytes(300, 3);
    for (int length = 0; length <= 300; ++length)
        EXPECT_EQ(Base64Decode(Encode(data.left(length))), data.left(length)) << length;
}

TEST(Base64Test, DecodingStopsAtTheFirstForeignCharacter) {
    // Padding and a space end the decoding, while CR and LF are skipped. An incomplete group
    // yields its whole bytes: two characters hold 12 bits and give one byte, three hold 18 bits
    // and give two, and one holds too few for any.
    const std::pair<const char*, const char*> cases[] = {
        {"=YWJj", ""}, {"YWJj=YWJj", "abc"}, {"YWJj YWJj", "abc"}, {"YW", "a"}, {"YWJ", "ab"},
        {"Y", ""},     {"YW\r\nJj", "abc"}};
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(Base64Decode(text), QByteArray(plain)) << text;
}

TEST(Base64Test, AlphabetCharacters) {
    EXPECT_EQ(Base64Alphabet.size(), 64);
    // The counter is an int because a signed char could not reach 128 and end the loop. Zero is
    // expected to be refused in any case.
    for (int c = -128; c < 128; ++c)
        EXPECT_EQ(IsBase64Char(char(c)) != 0, Base64Alphabet.contains(char(c)) && c != 0) << c;
}

} // namespace
