// A small chart for the tests and the benchmark: it draws a known series as
// a blue polyline on white (or, in strip mode, fills one strip red and
// reports only that strip), records every render pass's dirty rectangles,
// and opens the base's protected state to the tests.
#pragma once

#include "KVRSDK/Charts/KVRChart.h"

#include <vector>

class SeriesChart : public CKVRChart {
public:
    struct Pass {
        CRect frameDirty;
        CRect contentDirty;
    };
    enum class Content { Series, Strip, Nothing };

    std::vector<float> series; // values 0..1, one per X sample
    Content content = Content::Series;
    CRect strip; // the strip painted in strip mode
    float penWidth = 1.0f;
    std::vector<Pass> passes;

    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override {
        passes.push_back({dirty, CRect()});
        CKVRChart::DrawFrame(g, plot, dirty);
    }

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override {
        if (!passes.empty())
            passes.back().contentDirty = *dirty;
        switch (content) {
        case Content::Nothing:
            return;
        case Content::Strip: {
            Gdiplus::SolidBrush red(Gdiplus::Color(255, 0, 0));
            g->FillRectangle(&red, strip.left, strip.top, strip.Width(), strip.Height());
            *dirty = strip;
            return;
        }
        case Content::Series:
            break;
        }
        CKVRChart::DrawContent(g, plot, dirty);
        drawSeries(g, plot);
        dirty->UnionRect(*dirty, plot);
    }

    // Canvas x of sample i in the plot.
    static float sampleX(const CRect& plot, size_t i, size_t count) {
        return count > 1 ? plot.left + static_cast<float>(i) * (plot.Width() - 1) / (count - 1) : plot.left;
    }

    using CKVRChart::m_data;
    using CKVRChart::m_dirty;
    using CKVRChart::m_xCount;
    using CKVRChart::m_xOrigin;
    using CKVRChart::m_yCount;
    using CKVRChart::OnKillFocus;
    using CKVRChart::OnSetFocus;

private:
    void drawSeries(Gdiplus::Graphics* g, const CRect& plot) {
        if (series.size() < 2)
            return;
        std::vector<Gdiplus::PointF> points(series.size());
        for (size_t i = 0; i < series.size(); ++i)
            points[i] = Gdiplus::PointF(sampleX(plot, i, series.size()),
                                        plot.bottom - 1 - series[i] * static_cast<float>(plot.Height() - 1));
        Gdiplus::Pen blue(Gdiplus::Color(0, 0, 255), penWidth);
        g->DrawLines(&blue, points.data(), static_cast<Gdiplus::INT>(points.size()));
    }
};
