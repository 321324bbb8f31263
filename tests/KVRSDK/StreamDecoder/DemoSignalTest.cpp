// The demo signal: the beat shape, beat lengths between the shortest and the
// longest beat, and a decoder that leaves samples alone while it is off.
#include "KVRSDK/KVRDemoSignal.h"
#include "KVRSDK/KVRProcessor.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/recorder/RecorderEncoder.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

// Lengths of the beats, from the deepest sample of one beat (the S wave,
// once a beat) to that of the next.
std::vector<int> BeatLengths(KVRDemoSignal& source, int beats) {
    const auto deepest = static_cast<std::uint16_t>(2047.0f - 426 * 0.68333f + 6 * 0.68333f);
    std::vector<int> lengths;
    int since = -1;
    for (int n = 0; static_cast<int>(lengths.size()) < beats && n < 1000000; ++n) {
        const bool deep = source.Next() == deepest;
        if (deep && since >= 0)
            lengths.push_back(since + 1);
        if (deep)
            since = 0;
        else if (since >= 0)
            ++since;
    }
    return lengths;
}

TEST(DemoSignal, OffUntilInitialisedWithUsableValues) {
    KVRDemoSignal source;
    EXPECT_FALSE(source.IsOn());
    source.Init(0, 120, 0, 10, 1, {});
    source.Init(60, 0, 0, 10, 1, {});
    source.Init(60, 120, 0, 1, 1, {});
    EXPECT_FALSE(source.IsOn());
    std::vector<std::uint16_t> samples = {1, 2};
    source.Apply(samples);
    EXPECT_EQ(samples, (std::vector<std::uint16_t>{1, 2}));
    source.Init(60, 120, 0, 10, 1, {});
    EXPECT_TRUE(source.IsOn());
}

TEST(DemoSignal, TheShapeFollowsTheTemplate) {
    KVRDemoSignal source;
    source.Init(60, 60, 0, 2, 1.0f, {});
    const auto& t = DemoBeatTemplate();
    // The source starts at the held end of a beat of 1000 samples: 760 samples to go.
    for (int n = 0; n < 760; ++n)
        EXPECT_EQ(source.Next(), static_cast<std::uint16_t>(2047.0f - t[0] * 0.68333f + t[239] * 0.68333f));
    for (int k = 0; k < kDemoBeatSamples; ++k)
        EXPECT_EQ(source.Next(), static_cast<std::uint16_t>(2047.0f - t[0] * 0.68333f + t[k] * 0.68333f))
            << k;
}

TEST(DemoSignal, BeatLengthsSwingBetweenTheShortestAndTheLongest) {
    KVRDemoSignal source;
    source.Init(50, 100, 0, 8, 1.0f, {});
    const std::vector<int> lengths = BeatLengths(source, 24);
    ASSERT_EQ(lengths.size(), 24u);
    EXPECT_EQ(*std::min_element(lengths.begin(), lengths.end()), 600);
    EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), 1200);
}

TEST(DemoSignal, JitterComesFromTheRandomSourceAndBeatsLastAtLeast241Samples) {
    KVRDemoSignal source;
    source.Init(300, 600, 20, 4, 1.0f, [] { return 0; }); // every factor 0.9
    for (int length : BeatLengths(source, 12))
        EXPECT_GE(length, 241);
}

TEST(StreamDecoder, SamplesPassUnchangedWhileTheDemoSignalIsOff) {
    ASSERT_FALSE(ProcessDemoSignal().IsOn());
    const std::vector<std::uint16_t> samples(22, 4000);
    RecorderEncoder encoder(14, 3);
    CKVRProcessor decoder(14, 3, BuiltInRecorderKeys());
    EXPECT_EQ(DecodeInBlocks(decoder, encoder.Encode(samples)), samples);
}

} // namespace
} // namespace kvrtest
