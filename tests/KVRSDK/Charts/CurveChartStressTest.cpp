// The curve chart fed from a reader thread while the user-interface thread
// paints, resizes and zooms it, as on the recording page.
#include "CurveChartFixture.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace curvetest;

namespace {

class CurveStress : public CurveFixture {};

// Feeds the synthetic ECG in blocks of 50 to 1500 samples, with the beat
// positions, a message now and then, sweep colours and a restart of the
// ring, until told to stop.
void readerThread(CKVRChartCurve* chart, const kvrtest::SyntheticEcg* ecg, std::atomic<bool>* stop,
                  std::atomic<int>* blocks) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(50, 1500);
    std::size_t at = 0;
    std::size_t beat = 0;
    std::uint64_t stream = 0;
    while (!stop->load()) {
        const auto n =
            std::min<std::size_t>(static_cast<std::size_t>(length(random)), ecg->samples.size() - at);
        while (beat < ecg->beats.size() && static_cast<std::size_t>(ecg->beats[beat]) < at + n)
            chart->SetLastBeatOffset(static_cast<UINT>(stream + (ecg->beats[beat++] - at) + 1));
        chart->AppendSamples(ecg->samples.data() + at, static_cast<UINT>(n));
        stream += n;
        at += n;
        const int count = blocks->fetch_add(1);
        if (count % 7 == 0)
            chart->SetMessage(QStringLiteral("СИГНАЛ"));
        if (count % 5 == 0)
            chart->SetSweepColor(count % 10 == 0 ? Gdiplus::Color(8, 255, 0, 0)
                                                 : Gdiplus::Color(8, 0, 255, 0));
        if (count % 40 == 39) {
            chart->SetVisibleRange(0, 4999, 0);
            chart->SetCapacity(5000, FALSE);
            stream = 0;
        }
        // A device delivers a block every few milliseconds at most.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (at >= ecg->samples.size()) {
            at = 0;
            beat = 0;
        }
    }
}

} // namespace

TEST_F(CurveStress, AReaderThreadFeedsWhileTheWindowPaintsResizesAndZooms) {
    CKVRChartCurve& c = makeLive(1018, 300);
    c.SetAutoFit(TRUE); // each zoom also refits the ring from this thread
    const kvrtest::SyntheticEcg ecg = Ecg(60);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread reader(readerThread, &c, &ecg, &stop, &blocks);
    for (int round = 0; round < 120; ++round) {
        kvrtest::ProcessEvents();
        (void)windowImage(c);
        if (round % 10 == 3)
            c.MoveWindow(0, 0, 700 + round * 3, 240 + round, TRUE);
        if (round % 10 == 6)
            kvrtest::RightDrag(c, CPoint(300, 120), CSize(0, round % 20 == 6 ? -40 : 40));
        if (round % 30 == 29)
            c.SetAmplitudeRange(0, 4095);
    }
    stop = true;
    reader.join();
    EXPECT_GT(blocks.load(), 0);
    kvrtest::ProcessEvents();
    EXPECT_FALSE(windowImage(c).isNull());
}
