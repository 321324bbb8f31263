// The test fixture of the chart window tests: a top-level parent that
// records the notifications it gets, and helpers to build a chart in it,
// read canvas and window pixels and save screenshots.
#pragma once

#include "tests/KVRSDK/Charts/SeriesChart.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class NotifyRecorder : public CWnd {
public:
    struct Notice {
        WPARAM wParam;
        UINT code;
        UINT_PTR idFrom;
    };
    std::vector<Notice> notices;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        notices.push_back({wParam, header ? header->code : 0u, header ? header->idFrom : 0u});
        *result = 0;
        return TRUE;
    }
};

class ChartWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 500), nullptr, 0));
    }

    // A chart of the given client size at the parent's top-left corner; the
    // callback sets it up before the window exists (as pages do).
    template <typename Setup> SeriesChart& makeChart(int width, int height, Setup setup) {
        chart = std::make_unique<SeriesChart>();
        setup(*chart);
        EXPECT_TRUE(chart->Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height),
                                  &parent, 100));
        return *chart;
    }
    SeriesChart& makeChart(int width, int height) {
        return makeChart(width, height, [](SeriesChart&) {});
    }

    static QImage canvasImage(const CKVRChart& c) {
        Gdiplus::Bitmap* canvas = c.GetCanvas();
        return canvas ? canvas->qimage().convertToFormat(QImage::Format_ARGB32) : QImage();
    }
    static QImage windowImage(CKVRChart& c) {
        return c.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y); }
    static void save(const QImage& image, const QString& name) { image.save(name + QStringLiteral(".png")); }

    NotifyRecorder parent;
    std::unique_ptr<SeriesChart> chart;
};

// A series of `count` samples: a slow sine in 0..1.
std::vector<float> sineSeries(size_t count, double periods = 3.0);
