// The ECG report strips: the beat window, the calibration pulse on the
// 300-dpi page, the duration row and the pictures for the synthetic and the
// recorded ECG.
#include "CurveChartFixture.h"

#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

using namespace curvetest;

namespace {

// Checks how report strips choose their stretch of the record, write the duration and draw the
// ECG. Synthetic or flat samples and made-up beat lists go into the static strip functions; the
// expected window comes from running the same beat detector over the same samples. Drawing is
// checked by reading colours on a report page at positions worked out from the block's rectangle.
// The last test draws the strips together and saves them as pictures, first for a synthetic ECG
// and then for a recorded one.
const CKVRChartCurve::ReportTexts kTexts{QStringLiteral("%.1f mV"), QStringLiteral("%d:%04.1f"),
                                         QStringLiteral("уд/мин"),  QStringLiteral("Пульс"),
                                         QStringLiteral("мин"),     QStringLiteral("Длительность"),
                                         QStringLiteral("с")};

// The vector's value-initialised entries have flag 0 and count as normal beats. The listed indices
// must be below count, as they are not checked.
std::vector<KVR_BEAT> beatList(std::size_t count, std::initializer_list<std::size_t> abnormal) {
    std::vector<KVR_BEAT> beats(count);
    for (std::size_t i : abnormal)
        beats[i].flag = 1;
    return beats;
}

// The sample index at which the detector confirms its n-th beat, or -1.
long long nthConfirmation(const std::vector<std::uint16_t>& samples, int n) {
    CKVRBeatDetector detector;
    // The counter drops just when a beat is confirmed, because && skips the decrement otherwise.
    // Counting therefore starts at 1, and asking for more beats than the signal holds gives -1.
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (detector.AddSample(samples[i], nullptr) && --n == 0)
            return static_cast<long long>(i);
    return -1;
}

// A trace pixel is dark enough and nearly colourless: (120, 120, 120) passes, white fails on
// brightness, and (180, 100, 100) fails because its channels lie 80 apart.
bool greyTrace(QRgb p) {
    return qRed(p) < 190 && std::abs(qRed(p) - qBlue(p)) < 25 && std::abs(qRed(p) - qGreen(p)) < 25;
}

class CurveReport : public CurveFixture {
protected:
    kvrtest::FixtureRecords records;
};

} // namespace

TEST_F(CurveReport, TheBeatWindowStartsBeforeTheChosenBeat) {
    const kvrtest::SyntheticEcg ecg = Ecg(30, 60);
    struct Case {
        const char* name;
        std::vector<KVR_BEAT> beats;
        int beat; // the confirmation the strip starts before
    };
    // The search for a normal beat starts at list index 5, and the index found is used as the
    // number of the confirmation, counted from 1. An abnormal entry at 5 moves it to 6; when the
    // list is too short or has no normal beat from there on, it falls back to 5.
    const Case cases[] = {
        {"first normal from index 5 is 6", beatList(40, {5}), 6},
        {"index 5 normal", beatList(40, {}), 5},
        {"no normal beat from 5 on", beatList(8, {5, 6, 7}), 5},
        {"fewer than 5 beats in the list", beatList(3, {}), 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        long long start = 0;
        ASSERT_TRUE(CKVRChartCurve::FindBeatWindow(ecg.samples.data(), static_cast<UINT>(ecg.samples.size()),
                                                   k.beats.data(), static_cast<UINT>(k.beats.size()),
                                                   &start));
        // The window opens 300 samples before the confirmation, so one at sample 1500 would give a
        // start of 1200.
        EXPECT_EQ(start, nthConfirmation(ecg.samples, k.beat) - 300);
    }
}

TEST_F(CurveReport, TooFewBeatsLeaveOnlyThePulse) {
    const std::vector<std::uint16_t> flat(8000, kBaseline);
    const auto beats = beatList(20, {});
    long long start = 0;
    EXPECT_FALSE(CKVRChartCurve::FindBeatWindow(flat.data(), 8000, beats.data(), 20, &start));
    // A flat line confirms no beat, yet start is still written: 300 samples before the end of the
    // record, here 7700.
    EXPECT_EQ(start, 8000 - 300);
}

TEST_F(CurveReport, TheDurationRowHasTwoDigitSeconds) {
    struct Case {
        int ms;
        const char* text;
    };
    // Parts of a second are cut off, not rounded: 125300 ms is 125 s, or 2 min 05 s, and 59999 ms
    // stays at 59 s. Minutes are not carried into hours.
    const Case cases[] = {{125300, "2 мин 05 с"}, {59999, "0 мин 59 с"}, {3600000, "60 мин 00 с"}};
    for (const Case& k : cases)
        EXPECT_EQ(CKVRChartCurve::DurationText(k.ms, QStringLiteral("мин"), QStringLiteral("с")),
                  QString::fromUtf8(k.text));
}

TEST_F(CurveReport, TheCalibrationPulseIsOneMillivoltHigh) {
    kvrtest::ReportPage page(200, 80, 1, 1);
    const Gdiplus::RectF r = page.block(0, 0);
    const std::vector<std::uint16_t> flat(3000, kBaseline);
    CKVRChartCurve::DrawReportEcg2(page.graphics(), r.X, r.Y, r.Width, r.Height, flat.data(), 3000, 72.0f,
                                   125300, 3, kTexts, FALSE);
    // Strip below the label rows; label column of "0.0 mV" at 2 mm a letter.
    const float x0 = r.X + 12.0f;
    const float h = r.Height - 12.0f - 1.0f;
    const float y1 = r.Y + 12.0f + h;
    const float d = h / 1000.0f;
    // Sample values 0..4095 map onto the strip height h, upwards from y1. The pulse rises from
    // 2048 to 2867, and 819 / 4095 is exactly one fifth, so a strip 50 high would have a pulse of
    // 10.
    const float baseline = y1 - 2048.0f * h / 4095.0f;
    const float pulseTop = y1 - 2867.0f * h / 4095.0f;
    EXPECT_NEAR(baseline - pulseTop, h / 5.0f, 0.01f);
    EXPECT_TRUE(greyTrace(page.pixelAt(x0 + 60 * d, pulseTop))) << "pulse top";
    EXPECT_TRUE(greyTrace(page.pixelAt(x0 + 20 * d, baseline))) << "baseline before the pulse";
    // The trace must leave the baseline during the pulse, so the spot below its top stays free of
    // ink.
    EXPECT_FALSE(greyTrace(page.pixelAt(x0 + 60 * d, baseline))) << "under the pulse";
    EXPECT_FALSE(greyTrace(page.pixelAt(x0 + 60 * d, pulseTop - 1.0f))) << "above the pulse";
    // Further right the flat record continues at the level the pulse started from.
    EXPECT_TRUE(greyTrace(page.pixelAt(x0 + 500 * d, baseline))) << "the record after the pulse";
}

TEST_F(CurveReport, StylesOtherThanTwoToFourDrawNothing) {
    const std::vector<std::uint16_t> flat(3000, kBaseline);
    for (int style : {0, 1, 5}) {
        kvrtest::ReportPage page(120, 60, 1, 1);
        // The untouched page is kept before drawing, so the comparison covers the full page and
        // not just the block.
        const QImage blank = page.image();
        const Gdiplus::RectF r = page.block(0, 0);
        CKVRChartCurve::DrawReportEcg2(page.graphics(), r.X, r.Y, r.Width, r.Height, flat.data(), 3000, 72.0f,
                                       1000, style, kTexts, FALSE);
        EXPECT_EQ(page.image(), blank) << style;
    }
}

namespace {

// The four strips and the fixed-scale strip of one record on one page.
void drawAllStrips(kvrtest::ReportPage& page, CKVRChartCurve& chart,
                   const std::vector<std::uint16_t>& samples, const std::vector<KVR_BEAT>& beats) {
    // Each strip takes its own row of the page, so the page must be made with five rows. The chart
    // object is needed for the first two strips; the others are static calls.
    const auto n = static_cast<UINT>(samples.size());
    const auto nb = static_cast<UINT>(beats.size());
    auto* g = page.graphics();
    Gdiplus::RectF r = page.block(0, 0);
    chart.DrawReportEcg(g, r.X, r.Y, r.Width, r.Height, samples.data(), n, 72.0f, static_cast<int>(n), 3,
                        kTexts, FALSE);
    r = page.block(0, 1);
    chart.DrawReportEcgBeats(g, r.X, r.Y, r.Width, r.Height, samples.data(), n, beats.data(), nb, 72.0f,
                             static_cast<int>(n), 3, kTexts, FALSE);
    r = page.block(0, 2);
    CKVRChartCurve::DrawReportEcgBeats2(g, r.X, r.Y, r.Width, r.Height, samples.data(), n, beats.data(), nb,
                                        72.0f, static_cast<int>(n), 3, kTexts, FALSE);
    r = page.block(0, 3);
    // At most the first 20000 samples go into this strip; a shorter record is used whole.
    CKVRChartCurve::DrawReportEcg2(g, r.X, r.Y, r.Width, r.Height, samples.data(), std::min<UINT>(n, 20000),
                                   72.0f, static_cast<int>(n), 3, kTexts, FALSE);
    r = page.block(0, 4);
    // The lowest value is sought in the first 10000 samples or fewer. The samples must not be
    // empty, since the result of min_element is dereferenced.
    const auto head = samples.begin() + static_cast<long>(std::min<std::size_t>(samples.size(), 10000));
    const auto low = static_cast<float>(*std::min_element(samples.begin(), head));
    const Gdiplus::Pen coarse(Gdiplus::Color(230, 150, 150), 0.2f), fine(Gdiplus::Color(250, 210, 210), 0.1f),
        trace(Gdiplus::Color(0, 0, 0), 0.2f);
    const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 2.0f, Gdiplus::FontStyleRegular,
                             Gdiplus::UnitMillimeter);
    // The value limits follow the signal: a lowest sample of 1800 gives 1600 to 3695, which leaves
    // 200 units free below the trace.
    CKVRChartCurve::DrawEcgStripScaled(g, r.X, r.Y, r.Width, r.Height, samples.data(), n, &coarse, &fine,
                                       &trace, &font, Gdiplus::Color(0, 0, 0), QStringLiteral("Масштаб"),
                                       QStringLiteral("mV"), QStringLiteral("s"), 2000.0f, low - 200.0f,
                                       low + 1895.0f, 0.0f);
}

} // namespace

TEST_F(CurveReport, TheReportPagesOfTheSyntheticAndTheRecordedEcg) {
    CKVRChartCurve& c = makeCurve();
    c.SetVisibleRange(0, 4999, 0);
    const kvrtest::SyntheticEcg ecg = Ecg(60);
    {
        kvrtest::ReportPage page(200, 287, 1, 5);
        // At 72 beats a minute, 60 seconds hold about 72 beats, so a list of 80 normal entries
        // covers them all.
        drawAllStrips(page, c, ecg.samples, beatList(80, {}));
        page.save(QStringLiteral("curve-report-synthetic"));
    }
    const std::string excerpt = records.realExcerpt();
    // Skipping leaves the test at once, which is why the synthetic page is drawn and saved before
    // this point.
    if (excerpt.empty())
        GTEST_SKIP() << "the recorded excerpt is not available (KVR_SOURCE_DIR unset)";
    // The side files are ensured before the samples and beats are read, and a failure at any of
    // these steps stops the test before anything is drawn from incomplete data.
    ASSERT_TRUE(EnsureRecordSideFiles(excerpt, true));
    std::vector<std::uint16_t> samples;
    std::vector<KVR_BEAT> beats;
    ASSERT_TRUE(GetRawSamples(excerpt, &samples));
    ASSERT_TRUE(GetBeatArray(excerpt, &beats));
    kvrtest::ReportPage page(200, 287, 1, 5);
    drawAllStrips(page, c, samples, beats);
    page.save(QStringLiteral("curve-report-recorded"));
}
