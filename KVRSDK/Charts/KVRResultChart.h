// CKVRResultChart: the family of charts that show one examination's computed
// results as a still picture on a warm background. Every render repaints the
// whole plot, and the frame pass first paints the plot background by frame
// style (PlotBackground.h) whenever the dirty rectangle covers the plot. A
// render loop on timers 1 and 2 exists for charts that animate; nothing
// starts it yet. Derived charts set their result values to "no data" in
// their OnCreate after this class's.
#pragma once

#include "KVRSDK/Charts/KVRChart.h"

class CKVRResultChart : public CKVRChart {
public:
    // The timers of the render loop: timer 1 starts it, timer 2 renders.
    static constexpr UINT_PTR kStartTimer = 1;
    static constexpr UINT_PTR kFrameTimer = 2;
    static constexpr UINT kFrameIntervalMs = 1;

    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;
    // Marks the whole plot dirty, then the base render pass.
    void Render() override;

protected:
    // The background under the base frame; the vertical gradient of the
    // frame style unless a chart paints its own.
    virtual void DrawBackground(Gdiplus::Graphics* g, const CRect& plot);
    void OnTimer(UINT_PTR id) override;
};
