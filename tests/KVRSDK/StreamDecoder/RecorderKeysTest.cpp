// The recorder keys: the class of every device kind, and the registry value
// that replaces the built-in keys.
#include "KVRSDK/RecorderKeys.h"
#include "KVRSDK/KVRProcessor.h"
#include "KVRSDK/KVRRegistry.h"
#include "platform/registry/RegistryKey.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/recorder/RecorderEncoder.h"
#include "tests/support/recorder/RecorderSignals.h"

#include <gtest/gtest.h>

#include <random>

namespace kvrtest {
namespace {

TEST(RecorderKeys, ClassOfEveryKind) {
    // Class 0 holds the kinds whose streams are not enciphered. Class 9 takes each kind without a
    // class of its own, including values such as 0 and -1 that name no device.
    const std::pair<std::vector<int>, int> classes[] = {
        {{5, 6, 7, 8, 12, 13}, 1},
        {{11, 64}, 2},
        {{14, 30, 44}, 3},
        {{45, 50, 55}, 4},
        {{56, 63}, 5},
        {{65}, 6},
        {{66}, 7},
        {{67}, 8},
        {{68, 73, 74, 75}, 0},
        {{1, 2, 3, 4, 9, 10, 69, 70, 71, 72, 76, 200, 0, -1}, 9},
    };
    for (const auto& [kinds, keyClass] : classes)
        for (int kind : kinds)
            EXPECT_EQ(RecorderKeyClass(kind), keyClass) << "kind " << kind;
}

TEST(RecorderKeys, TheBuiltInKeysDifferByClass) {
    const RecorderKeySet& keys = BuiltInRecorderKeys();
    // Counting starts at 1 because class 0 has no keys. Each pair is compared once, so a key set
    // copied into two classes by mistake is found.
    for (int a = 1; a <= kRecorderKeyClasses; ++a)
        for (int b = a + 1; b <= kRecorderKeyClasses; ++b)
            EXPECT_NE(RecorderKeyOfClass(keys, a), RecorderKeyOfClass(keys, b)) << a << " " << b;
}

// The fixed seed makes every call return the same keys, different from the built-in ones, so tests
// can rebuild them without sharing state.
RecorderKeySet OtherKeys() {
    std::mt19937 random(77);
    RecorderKeySet keys;
    for (RecorderKeyClassData& data : keys) {
        for (std::uint8_t& b : data.table)
            b = static_cast<std::uint8_t>(random());
        data.constant = static_cast<std::uint8_t>(random());
    }
    return keys;
}

// Each test gets its own configuration directory, so a stored key value does not carry over to the
// next test.
class RecorderKeysSetting : public testing::Test {
protected:
    void Store(const QByteArray& bytes) {
        // Built from the same constants that the tests pass to RegReadBinary, so writing and
        // reading meet at one key.
        platform::registry::RegistryKey key(QLatin1String(kMakerRegistryKey) +
                                            QLatin1String(kProductSection));
        ASSERT_TRUE(key.setValue(QLatin1String(kRecorderKeysValue),
                                 platform::registry::RegistryValue::fromBinary(bytes)));
    }

    // Whether a decoder made from the setting reads the stream enciphered with `keys`.
    bool Decodes(const RecorderKeySet& keys, int kind, int mode) {
        const std::vector<std::uint16_t> ecg = RecorderEcg(1.1, 9);
        RecorderEncoder encoder(kind, mode, keys);
        TraceCapture quiet;
        // No keys are passed here, so the constructor takes them from the setting. A new decoder
        // is made on each call, which lets a value stored between two calls take effect.
        CKVRProcessor decoder(kind, mode);
        // With the wrong keys the stream deciphers to other samples, so the result is false and no
        // error is raised.
        return DecodeInBlocks(decoder, encoder.Encode(ecg)) == ecg;
    }

    // Must stay above m_env, whose initialiser reads this path: members are built in order of
    // declaration and destroyed in reverse.
    TempDir m_config;
    ScopedEnv m_env{"XDG_CONFIG_HOME", m_config.path().string()};
};

TEST_F(RecorderKeysSetting, AValueOfTheRightSizeReplacesTheKeys) {
    const RecorderKeySet other = OtherKeys();
    // Checked before anything is stored, so the later failure of the built-in keys can be put down
    // to the stored value.
    EXPECT_TRUE(Decodes(BuiltInRecorderKeys(), 14, 3));
    Store(RecorderKeysToBytes(other));
    EXPECT_EQ(RegReadBinary(QLatin1String(kRecorderKeysValue), QLatin1String(kProductSection)).size(),
              9 * 257);
    // These kinds belong to classes 1, 3, 8 and 9, so entries from both ends of the stored value
    // are used. Each class takes 257 bytes, its table and one constant.
    for (int kind : {5, 14, 67, 1}) {
        EXPECT_TRUE(Decodes(other, kind, 0)) << kind;
        EXPECT_TRUE(Decodes(other, kind, 3)) << kind;
        EXPECT_FALSE(Decodes(BuiltInRecorderKeys(), kind, 3)) << kind;
    }
}

TEST_F(RecorderKeysSetting, AnyOtherSizeKeepsTheBuiltInKeys) {
    const QByteArray right = RecorderKeysToBytes(OtherKeys());
    // The sizes are 2312, 2314, 0 and 2304 bytes against the required 2313. A value of the wrong
    // size is ignored as a whole, and no part of it is mixed into the built-in keys.
    for (const QByteArray& bytes :
         {right.left(9 * 257 - 1), right + 'x', QByteArray(), QByteArray(9 * 256, 'k')}) {
        Store(bytes);
        EXPECT_TRUE(Decodes(BuiltInRecorderKeys(), 14, 0)) << bytes.size();
    }
}

TEST_F(RecorderKeysSetting, AValueOfAnotherTypeIsNotRead) {
    platform::registry::RegistryKey key(QLatin1String(kMakerRegistryKey) + QLatin1String(kProductSection));
    // 2313 / 2 gives 1156 characters, or 2312 bytes in UTF-16, close to the size of real keys. The
    // value is turned away for its type and reads as empty, so the decoder falls back to the
    // built-in keys.
    ASSERT_TRUE(key.setValue(QLatin1String(kRecorderKeysValue), platform::registry::RegistryValue::fromString(
                                                                    QString(9 * 257 / 2, QLatin1Char('k')))));
    EXPECT_TRUE(RegReadBinary(QLatin1String(kRecorderKeysValue), QLatin1String(kProductSection)).isEmpty());
    EXPECT_TRUE(RegReadBinary(QString(), QLatin1String(kProductSection)).isEmpty());
    EXPECT_TRUE(Decodes(BuiltInRecorderKeys(), 14, 3));
}

} // namespace
} // namespace kvrtest
