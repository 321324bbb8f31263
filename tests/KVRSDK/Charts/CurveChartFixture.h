// The curve chart tests' fixture: the chart with the recording page's id and
// counts on a 1920-pixel screen, and the signals it is fed.
#pragma once

#include "KVRSDK/Charts/KVRChartCurve.h"
#include "platform/win/SystemMetrics.h"
#include "tests/support/SyntheticEcg.h"
#include "tests/support/charts/ChartFixture.h"

#include <cstdint>
#include <vector>

namespace curvetest {

constexpr std::uint16_t kBaseline = 2048;
constexpr std::uint16_t kOneMv = 2048 + 819;

// A flat baseline with a one-millivolt plateau over [peakFrom, peakTo].
inline std::vector<std::uint16_t> Plateau(std::size_t count, std::size_t peakFrom, std::size_t peakTo) {
    std::vector<std::uint16_t> samples(count, kBaseline);
    for (std::size_t i = peakFrom; i <= peakTo && i < count; ++i)
        samples[i] = kOneMv;
    return samples;
}

// A synthetic ECG on the chart's 12-bit scale: baseline 2048, R one millivolt.
inline kvrtest::SyntheticEcg Ecg(double seconds, double heartRate = 72) {
    kvrtest::EcgOptions options;
    options.seconds = seconds;
    options.baseline = kBaseline;
    options.rAmplitude = 819;
    options.hum = 4;
    options.wander = 40;
    options.prematureShare = 0;
    options.heartRate = heartRate;
    return kvrtest::MakeSyntheticEcg(options);
}

class CurveFixture : public kvrtest::ChartFixture<CKVRChartCurve> {
protected:
    // Width 1018 gives a plot of 1000 pixels with the default margins.
    static constexpr int kWidth = 1018;
    static constexpr int kHeight = 300;

    CKVRChartCurve& makeCurve(int width = kWidth, int height = kHeight) {
        chart = std::make_unique<CKVRChartCurve>();
        chart->SetRange(0, 4999, 0, 4095);
        EXPECT_TRUE(chart->Create(QString(), "KVRChartCurve", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, width, height), &parent, ID_KVRCHART_CURVE));
        return *chart;
    }
    // As the recording page starts a connection.
    CKVRChartCurve& makeLive(int width = kWidth, int height = kHeight) {
        CKVRChartCurve& c = makeCurve(width, height);
        c.SetVisibleRange(0, 4999, 0);
        c.SetCapacity(5000, FALSE);
        return c;
    }
    // As the recording page loads a record.
    CKVRChartCurve& makeRecord(const std::vector<std::uint16_t>& samples, int width = kWidth,
                               int height = kHeight) {
        CKVRChartCurve& c = makeLive(width, height);
        EXPECT_TRUE(c.SetSamples(samples.data(), static_cast<UINT>(samples.size())));
        return c;
    }
    static void feed(CKVRChartCurve& c, const std::vector<std::uint16_t>& samples, std::size_t block) {
        for (std::size_t at = 0; at < samples.size(); at += block) {
            const std::size_t n = std::min(block, samples.size() - at);
            c.AppendSamples(samples.data() + at, static_cast<UINT>(n));
        }
    }
    static CRect plotOf(const CKVRChartCurve& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // Canvas column and row of a ring or window index and a sample value.
    static int columnOf(const CKVRChartCurve& c, UINT s) {
        const CRect plot = plotOf(c);
        return plot.left + static_cast<int>(static_cast<float>(s) * (plot.Width() - 1.0f) /
                                            (static_cast<float>(c.GetCapacity()) - 1.0f));
    }
    static int rowOf(const CKVRChartCurve& c, std::uint16_t value) {
        const CRect plot = plotOf(c);
        return static_cast<int>(static_cast<float>(plot.bottom) - value * (plot.Height() - 1.0f) / 4095.0f);
    }
    // Dark: the black trace (antialiased, so within the pixel next to it).
    static bool traceNear(const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            const kvrtest::Rgb c = kvrtest::RgbAt(image, x, y + dy);
            if (c.r < 110 && c.g < 110 && c.b < 110)
                return true;
        }
        return false;
    }

    platform::ScreenMetricsScope screen{1920, 1080};
};

} // namespace curvetest
