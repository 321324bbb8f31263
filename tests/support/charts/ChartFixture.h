// The chart test bench's window fixture: a top-level parent window (shown
// offscreen) that records the notifications it gets, a chart of any class
// hosted in it and set up the way a page sets it up, helpers to read canvas
// and window pixels and to save screenshots into the test's build folder,
// the test clock for the chart's timers, and the user-interface scale.
#pragma once

#include "KVRSDK/Charts/KVRChart.h"
#include "platform/win/TimerService.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvrtest {

class NotifyRecorder : public CWnd {
public:
    struct Notice {
        WPARAM wParam;
        UINT code;
        UINT_PTR idFrom;
    };
    std::vector<Notice> notices;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Makes CKVRChart::GetUIScale return `scale` while it lives: a main window of
// 1024·scale × 768·scale; the previous main window comes back afterwards.
class UiScaleScope {
public:
    explicit UiScaleScope(double scale);
    ~UiScaleScope();
    UiScaleScope(const UiScaleScope&) = delete;
    UiScaleScope& operator=(const UiScaleScope&) = delete;

private:
    CWnd m_main;
    CWnd* m_previous;
};

// Pixels of a chart's canvas and of its window as the user sees it.
QImage CanvasImage(const CKVRChart& chart);
QImage WindowImage(CKVRChart& chart);
// Saves the image as <name>.png in the current folder (the test's build folder).
void SavePng(const QImage& image, const QString& name);
// Red, green and blue of a pixel, for readable failure messages.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb RgbAt(const QImage& image, int x, int y);
// Each channel within `tolerance` of the other colour's.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 3);
std::ostream& operator<<(std::ostream& out, const Rgb& c);
// Sends the mode toggle's click notification to the chart, as the toggle does.
void ClickModeToggle(CKVRChart& chart);
// A right-button drag from a client point by an offset, as the mouse sends it.
void RightDrag(CKVRChart& chart, CPoint from, CSize by);
// Lets queued paints and posted messages run.
void ProcessEvents();

// The fixture: `makeChart` creates the chart as a child of the parent at its
// top-left corner; the set-up callback runs before the window exists and
// `afterCreate` after it, as a page calls them.
template <typename Chart> class ChartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, kParentWidth, kParentHeight), nullptr, 0));
    }
    void TearDown() override {
        chart.reset();
        parent.DestroyWindow();
    }

    template <typename Setup> Chart& makeChart(int width, int height, Setup setup) {
        chart = std::make_unique<Chart>();
        setup(*chart);
        EXPECT_TRUE(chart->Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height),
                                  &parent, 100));
        return *chart;
    }
    Chart& makeChart(int width, int height) {
        return makeChart(width, height, [](Chart&) {});
    }

    static QImage canvasImage(const CKVRChart& c) { return CanvasImage(c); }
    static QImage windowImage(CKVRChart& c) { return WindowImage(c); }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y); }
    static void save(const QImage& image, const QString& name) { SavePng(image, name); }
    // Moves the test clock on, delivering the chart's timers on the way.
    void advance(std::uint64_t ms) { platform::TimerService::advance(ms); }

    static constexpr int kParentWidth = 1700;
    static constexpr int kParentHeight = 1000;

    platform::ManualClockScope clock;
    NotifyRecorder parent;
    std::unique_ptr<Chart> chart;
};

} // namespace kvrtest
