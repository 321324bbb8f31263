// What the histogram and scatterogram tests share: the charts with their
// protected state opened, set up as the rhythm pages set them up, and the
// synthetic events that zoom them.
#pragma once

#include "app/charts/KVRChartHistogram.h"
#include "app/charts/KVRChartScatterogram2.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"

// Pictures already in the picture table, for the explanation rows.
inline constexpr UINT kRowPictures[3] = {551, 552, 553};

// The using-declarations republish protected chart members as public, so a test reads the chart's
// own state and no copy of it. The template adds no data and overrides nothing, so an opened chart
// behaves as the plain one does.
template <typename Chart> class Opened : public Chart {
public:
    using Chart::m_data;
    using Chart::m_hasFocus;
    using Chart::m_ringColors;
    using Chart::m_ringPercent;
    using Chart::m_ringValueText;
    using Chart::m_xCount;
    using Chart::m_yCount;
    using Chart::m_yMajorStep;
    using Chart::m_yMinorStep;

    bool modeToggleVisible() const { return this->m_modeToggle && this->m_modeToggle->IsWindowVisible(); }
    // The ring's disc colour: red, orange or green.
    Gdiplus::Color ringDisc() const { return m_ringColors[0]; }
};
using TestHistogram = Opened<CKVRChartHistogram>;
using TestScatterogram = Opened<CKVRChartScatterogram2>;

// The page's set-up calls common to both charts.
template <typename Chart> void RhythmPageSetup(Chart& c, int frameStyle) {
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetCaption(QStringLiteral("RR"), FALSE);
    c.SetLabelFont(QStringLiteral("Arial"), 10, Gdiplus::FontStyleRegular);
    c.SetGridColors(Gdiplus::Color(220, 210, 180), Gdiplus::Color(238, 230, 210));
    c.SetXCaption(QStringLiteral("%.1f"), false);
    c.SetYCaption(QStringLiteral("%.0f"));
    c.SetRingOverlay(10, 10, 0.2f, QStringLiteral("Index"), 0);
    c.SetFrameStyle(frameStyle);
}

template <typename Chart> class RRChart : public kvrtest::ChartFixture<Chart> {
protected:
    Chart& make(int width, int height, int frameStyle = 3) {
        // The base class depends on the template parameter, so makeChart is found only through
        // this->. The setup runs inside makeChart, and the mode toggle is created on the finished
        // chart afterwards.
        Chart& c = this->makeChart(width, height, [&](Chart& ch) { RhythmPageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    static float xSpan(const CKVRChart& c) {
        float from = 0, to = 0;
        c.GetXRange(&from, &to);
        // Ranges include both ends, hence the 1: an axis from 0 to 2039 spans 2040 values.
        return to - from + 1;
    }
    static float ySpan(const CKVRChart& c) {
        float from = 0, to = 0;
        c.GetYRange(&from, &to);
        return to - from + 1;
    }
    static void wheel(CKVRChart& chart, int notches, CPoint client) {
        // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages, so the
        // client point is converted first. The point is passed by value, so the caller's copy
        // stays as it was.
        chart.ClientToScreen(&client);
        // One notch is 120 units. The cast through short keeps the sign inside the high word: -1
        // notch becomes -120, stored as 0xFF88.
        chart.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(notches * 120))),
                          MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
    }
    static void rightDrag(CKVRChart& chart, CPoint from, CSize by) {
        const CPoint to = from + by;
        // SendMessage returns only after the chart has handled the message, so press, move and
        // release arrive strictly in this order. All three use client coordinates.
        chart.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
        chart.SendMessage(WM_MOUSEMOVE, MK_RBUTTON,
                          MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
        chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    }

    kvrtest::FixtureRecords records;
};

// Alpha is dropped, so two colours that differ only in opacity compare equal.
inline kvrtest::Rgb RgbOf(const Gdiplus::Color& c) {
    return {c.GetR(), c.GetG(), c.GetB()};
}
