#include "KVRSDK/Numkit/BeatDetection.h"
#include "KVRSDK/Numkit/KVRBeatDetector.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include "tests/support/SyntheticEcg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using kvrtest::EcgOptions;

// Beats are confirmed 850 ms after their peak and not before the detector's
// warm-up: the first and last second are left out of the comparison.
constexpr int kMargin = 1000;

kvrtest::BeatMatch DetectAndMatch(const kvrtest::SyntheticEcg& ecg) {
    const std::vector<int> detected = kvrtest::DetectedBeatPositions(ecg.samples);
    return kvrtest::MatchBeats(ecg.beats, detected, kMargin, static_cast<int>(ecg.samples.size()) - kMargin);
}

// Feeds one interval to the qualifier as a counted beat.
struct Qualified {
    int valid = 0;
    int windowReady = 0;
    int heartRate = 0;
    double average = 0;
};

Qualified Qualify(CKVRBeatDetector& detector, int interval) {
    Qualified q;
    double s[5] = {};
    detector.GetBeatFeatures(&s[0], &s[1], &s[2], &s[3], &s[4], &interval, &q.valid, &q.windowReady,
                             &q.heartRate, &q.average, 0, 400);
    return q;
}

std::vector<KVR_BEAT> Beats(std::initializer_list<std::pair<int, int>> groups) {
    std::vector<KVR_BEAT> beats;
    for (auto [rr, count] : groups)
        for (int i = 0; i < count; ++i)
            beats.push_back(KVR_BEAT{static_cast<std::uint16_t>(rr), kBeatNormal});
    return beats;
}

} // namespace

TEST(BeatDetector, FindsTheBeatsOfSyntheticEcgs) {
    struct Case {
        const char* name;
        double noise;
        double hum;
        unsigned seed;
    };
    const Case cases[] = {
        {"clean", 0, 10, 1}, {"clean", 0, 10, 2}, {"noisy", 40, 60, 3}, {"noisy", 60, 80, 4}};
    for (const Case& c : cases) {
        EcgOptions o;
        o.seconds = 300;
        o.seed = c.seed;
        o.noise = c.noise;
        o.hum = c.hum;
        o.flatFrom = 100;
        o.flatSeconds = 4;
        o.clipFrom = 200;
        o.clipSeconds = 20;
        const kvrtest::SyntheticEcg ecg = kvrtest::MakeSyntheticEcg(o);
        const kvrtest::BeatMatch m = DetectAndMatch(ecg);
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
        ASSERT_GT(m.trueBeats, 300);
        EXPECT_GE(m.found, 0.995 * m.trueBeats) << m.found << " of " << m.trueBeats;
        EXPECT_LT(m.falseBeats, 0.005 * m.trueBeats) << m.falseBeats << " false beats";
    }
}

TEST(BeatDetector, FlatStartDoesNotSilenceTheDetector) {
    EcgOptions o;
    o.seconds = 60;
    o.flatFrom = 0;
    o.flatSeconds = 3;
    const kvrtest::SyntheticEcg ecg = kvrtest::MakeSyntheticEcg(o);
    const kvrtest::BeatMatch m = kvrtest::MatchBeats(ecg.beats, kvrtest::DetectedBeatPositions(ecg.samples),
                                                     4000, static_cast<int>(ecg.samples.size()) - kMargin);
    ASSERT_GT(m.trueBeats, 40);
    EXPECT_GE(m.found, m.trueBeats - 1);
}

TEST(BeatDetector, SignalsWithoutBeats) {
    auto detector = std::make_unique<CKVRBeatDetector>();
    for (int i = 0; i < 100000; ++i) {
        int lag = -1;
        ASSERT_EQ(detector->AddSample(2048, &lag), 0);
        ASSERT_EQ(lag, 0);
    }
    EXPECT_EQ(detector->BeatCount(), 0);

    // No beat is confirmed within the first 850 samples, however clear.
    EcgOptions o;
    o.seconds = 0.85;
    const kvrtest::SyntheticEcg ecg = kvrtest::MakeSyntheticEcg(o);
    EXPECT_TRUE(kvrtest::DetectedBeatPositions(ecg.samples).empty());
}

TEST(BeatDetector, PeakLagPointsAtTheRPeak) {
    // Without noise, hum or wander each R peak is one sample higher than its
    // neighbours: the two climbs meet there, to the sample.
    EcgOptions o;
    o.seconds = 60;
    o.noise = 0;
    o.hum = 0;
    o.wander = 0;
    o.prematureShare = 0;
    const kvrtest::SyntheticEcg ecg = kvrtest::MakeSyntheticEcg(o);
    const kvrtest::BeatMatch m =
        kvrtest::MatchBeats(ecg.beats, kvrtest::DetectedBeatPositions(ecg.samples), kMargin,
                            static_cast<int>(ecg.samples.size()) - kMargin, 0);
    ASSERT_GT(m.trueBeats, 40);
    EXPECT_EQ(m.found, m.trueBeats);
    EXPECT_EQ(m.falseBeats, 0);
}

TEST(BeatDetector, ResolvesAtMostOneBeatPer350Samples) {
    EcgOptions o;
    o.seconds = 120;
    o.noise = 60;
    o.seed = 9;
    const std::vector<int> detected = kvrtest::DetectedBeatPositions(kvrtest::MakeSyntheticEcg(o).samples);
    ASSERT_GT(detected.size(), 100u);
    for (std::size_t i = 1; i < detected.size(); ++i)
        EXPECT_GE(detected[i] - detected[i - 1], 350) << i;
}

TEST(BeatQualifier, RangeAndJumpTests) {
    struct Case {
        int interval;
        int valid;
    };
    // After a steady run of 800 ms: the limits of the range, jump and average tests.
    const Case cases[] = {{800, 1}, {1000, 1}, {1100, 1}, {1121, 0}, {399, 0}, {2001, 0}, {560, 1}, {559, 0}};
    for (const Case& c : cases) {
        auto detector = std::make_unique<CKVRBeatDetector>();
        for (int i = 0; i < 30; ++i)
            ASSERT_EQ(Qualify(*detector, 800).valid, 1);
        const int previous = c.interval == 1100 ? 1000 : 800;
        if (previous != 800)
            Qualify(*detector, previous);
        EXPECT_EQ(Qualify(*detector, c.interval).valid, c.valid) << c.interval;
    }
}

TEST(BeatQualifier, StartUpAverageAndHeartRate) {
    auto detector = std::make_unique<CKVRBeatDetector>();
    Qualify(*detector, 1000);
    Qualify(*detector, 1000);
    Qualify(*detector, 700); // the third interval
    const Qualified fourth = Qualify(*detector, 900);
    EXPECT_EQ(fourth.valid, 1);
    EXPECT_DOUBLE_EQ(fourth.average, 800); // (700 + 900) / 2
    EXPECT_EQ(fourth.heartRate, 75);
}

TEST(BeatQualifier, RunningAverageStepByStep) {
    struct Case {
        int interval;
        int valid;
        double average;
    };
    const Case cases[] = {
        // Start-up: the average is the interval, at the fourth beat the mean
        // of the third and fourth.
        {1000, 1, 1000},
        {1000, 1, 1000},
        {700, 1, 700},
        {900, 1, 800},
        // Ten warm-up entries halve the average towards each interval ...
        {800, 1, 800},
        {900, 1, 850},
        {950, 1, 900},
        {960, 1, 930},
        {970, 1, 950},
        {980, 1, 965},
        {990, 1, 977.5},
        {1000, 1, 988.75},
        {1000, 1, 994.375},
        // ... and at the tenth it restarts from the fullest third of their range
        // (800..1000, width 66): 950..1000, the top edge included, mean 7850 / 8.
        {1000, 1, 981.25},
        {1000, 1, 990.625},
        // 990.625 / 1250 is below 0.8: the average drops by twice that ratio.
        {1250, 1, 1120.3125 - 2 * 0.7925},
        // Too far from the running average, but within 0.7..1.3 of the average
        // before the latest update: it still enters the window, and the ratio
        // 1118.7275 / 760 above 1.2 lifts the average by twice that ratio.
        {760, 0, 939.36375 + 2 * (1118.7275 / 760)},
        // Bad beats (also far from the previous average): the fourth of a run
        // is taken as a change of rhythm.
        {1700, 0, 942.3077697368421},
        {1700, 0, 942.3077697368421},
        {1700, 0, 942.3077697368421},
        {1700, 0, 1321.1538848684210 - 2 * (942.3077697368421 / 1700)},
    };
    auto detector = std::make_unique<CKVRBeatDetector>();
    int beat = 0;
    for (const Case& c : cases) {
        const Qualified q = Qualify(*detector, c.interval);
        ++beat;
        EXPECT_EQ(q.valid, c.valid) << "beat " << beat;
        EXPECT_NEAR(q.average, c.average, 1e-9) << "beat " << beat;
        EXPECT_EQ(q.heartRate, static_cast<int>(60000 / c.average)) << "beat " << beat;
    }
}

TEST(BeatQualifier, WindowScoresOnceFullThenEvery11Beats) {
    auto detector = std::make_unique<CKVRBeatDetector>();
    std::vector<int> ready;
    for (int beat = 1; beat <= 100; ++beat)
        if (Qualify(*detector, beat % 2 ? 790 : 810).windowReady)
            ready.push_back(beat);
    // 4 start-up beats, then 57 entries fill the window: beat 61, then every 11.
    EXPECT_EQ(ready, (std::vector<int>{61, 72, 83, 94}));
}

TEST(BeatQualifier, BadRunDoesNotStopTheWindowScores) {
    auto detector = std::make_unique<CKVRBeatDetector>();
    for (int beat = 1; beat <= 71; ++beat)
        Qualify(*detector, 800); // scores at beat 61; the step count is 11 after beat 71
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Qualify(*detector, 2500).windowReady, 0); // the fourth carries the step count to 12
    EXPECT_EQ(Qualify(*detector, 800).windowReady, 1);
}

TEST(ArtefactMarking, ThinsTheHistogramFromTheMode) {
    // 200 beats in the mode bin (12), 10 in bin 13 (kept), 4 in bin 14 (emptied
    // exactly, which opens a gap), 10 in bin 15 (beyond the gap, cleared) and 3
    // far out in bin 29.
    std::vector<KVR_BEAT> beats = Beats({{800, 200}, {860, 10}, {900, 4}, {940, 10}, {1500, 3}});
    beats.push_back(KVR_BEAT{3000, kBeatRejected});
    EXPECT_EQ(MarkArtefactBeats(beats), 17);
    int artefacts = 0;
    for (const KVR_BEAT& b : beats)
        artefacts += b.flag == kBeatArtefact;
    EXPECT_EQ(artefacts, 17);
    EXPECT_EQ(beats.back().flag, kBeatRejected);
    EXPECT_EQ(beats[205].flag, kBeatNormal); // 860 ms
}

TEST(ArtefactMarking, WalksOutwardsFromTheModeThatCameFirst) {
    // Two bins of 80 beats: 800 ms (bin 12) reaches 80 first and is the mode.
    // Walking up from it, bin 16 (4 beats) empties exactly and opens a gap, so
    // bin 18 (15 beats, 11 left) is cleared; bin 22 keeps 76. Walking down
    // from bin 22 instead would meet bin 18 before the gap and keep it.
    std::vector<KVR_BEAT> beats = Beats({{800, 80}, {960, 4}, {1040, 15}, {1200, 80}});
    EXPECT_EQ(MarkArtefactBeats(beats), 19);
    EXPECT_EQ(beats[80].flag, kBeatArtefact); // 960 ms
    EXPECT_EQ(beats[84].flag, kBeatArtefact); // 1040 ms
    EXPECT_EQ(beats[99].flag, kBeatNormal);   // 1200 ms
    EXPECT_EQ(beats[0].flag, kBeatNormal);    // 800 ms

    // With 16 beats in bin 18, 12 are left: more than a thin bin, kept.
    std::vector<KVR_BEAT> thicker = Beats({{800, 80}, {960, 4}, {1040, 16}, {1200, 80}});
    EXPECT_EQ(MarkArtefactBeats(thicker), 4);
}

TEST(ArtefactMarking, NeedsMoreThan150NormalBeats) {
    std::vector<KVR_BEAT> beats = Beats({{800, 147}, {1900, 3}});
    EXPECT_EQ(MarkArtefactBeats(beats), 0);
    beats.push_back(KVR_BEAT{800, kBeatNormal});
    EXPECT_EQ(MarkArtefactBeats(beats), 3);
}

TEST(DetectBeats, WindowsOfTheCleanSeries) {
    struct Case {
        int clean;
        std::size_t windows;
    };
    for (const Case c : {Case{56, 0}, Case{57, 1}, Case{67, 1}, Case{68, 2}, Case{101, 5}}) {
        std::vector<int> rr(c.clean);
        for (int i = 0; i < c.clean; ++i)
            rr[i] = 800 + (i * 37) % 90;
        const std::vector<KVR_WINDOW> windows = ComputeSeriesWindows(rr);
        ASSERT_EQ(windows.size(), c.windows) << c.clean;
        if (c.windows >= 2) {
            KVR_WINDOW second;
            ComputeWindowScores(rr.data() + 11, 57, second);
            EXPECT_EQ(windows[1].totalScore, second.totalScore);
        }
    }
}

TEST(DetectBeats, BeatsFlagsAndCleanSeriesAgree) {
    EcgOptions o;
    o.seconds = 240;
    o.noise = 30;
    o.seed = 5;
    const kvrtest::SyntheticEcg ecg = kvrtest::MakeSyntheticEcg(o);
    std::vector<KVR_BEAT> beats;
    std::vector<int> clean;
    std::vector<KVR_WINDOW> windows;
    int rejected = -1, artefacts = -1;
    ASSERT_TRUE(DetectBeatsWithCounts(ecg.samples, beats, clean, windows, &rejected, &artefacts));
    EXPECT_NEAR(static_cast<double>(beats.size()), static_cast<double>(ecg.beats.size()), 3);
    std::size_t normal = 0;
    int flagged1 = 0, flagged2 = 0;
    for (const KVR_BEAT& b : beats) {
        normal += b.flag == kBeatNormal;
        flagged1 += b.flag == kBeatRejected;
        flagged2 += b.flag == kBeatArtefact;
    }
    EXPECT_EQ(normal, clean.size());
    EXPECT_EQ(rejected, flagged1);
    EXPECT_EQ(artefacts, flagged2);
    EXPECT_EQ(windows.size(), ComputeSeriesWindows(clean).size());
    // The qualifier's range test: no clean interval below 400 ms or above 2000 ms
    // (the synthetic rhythm reaches 160 per minute, 375 ms).
    for (int rr : clean) {
        EXPECT_GE(rr, 400);
        EXPECT_LE(rr, 2000);
    }
    EXPECT_GT(flagged1, 0);

    std::vector<KVR_BEAT> viaBytes;
    std::vector<int> cleanViaBytes;
    std::vector<KVR_WINDOW> windowsViaBytes;
    ASSERT_TRUE(DetectBeats(ecg.samples.data(), static_cast<unsigned>(ecg.samples.size() * 2 + 1), viaBytes,
                            cleanViaBytes, windowsViaBytes));
    EXPECT_EQ(cleanViaBytes, clean);

    // The same from the little-endian bytes of "$raw", a trailing odd byte ignored.
    std::vector<std::uint8_t> raw;
    for (std::uint16_t sample : ecg.samples) {
        raw.push_back(static_cast<std::uint8_t>(sample));
        raw.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    raw.push_back(0xFF);
    std::vector<KVR_BEAT> rawBeats;
    std::vector<int> rawClean;
    std::vector<KVR_WINDOW> rawWindows;
    ASSERT_TRUE(DetectBeatsInRaw(raw, rawBeats, rawClean, rawWindows));
    EXPECT_EQ(rawClean, clean);
    EXPECT_EQ(rawBeats.size(), beats.size());
    EXPECT_EQ(rawWindows.size(), windows.size());
}
