// CKVRZoomableChart: the family of charts whose visible range the user
// narrows and widens with the right mouse button and the wheel (the base's
// left-button drag pans it). The mode toggle switches between detail mode
// (data word 0: grid, labels and axis margins, zoomable) and whole-range mode
// (data word 1: all data, no grid or labels, small margins). Every zoom that
// changes a span builds a new canvas; a pan of the same width repaints only.
// A member chart gives its counts and minimum spans in ZoomSettings and
// overrides the hooks for its label steps, its detail grid and its fit.
#pragma once

#include "KVRSDK/Charts/KVRChart.h"

class CKVRZoomableChart : public CKVRChart {
public:
    struct ZoomSettings {
        bool zoomsY = false;   // the wheel and right-drag zoom Y as well as X
        float minSpanX = 0.0f; // a zoom never shows fewer units than these
        float minSpanY = 0.0f;
        UINT xCount = 0; // counts set by OnCreate (Y first)
        UINT yCount = 0;
        int detailLeftMargin = 25;
        bool wholeRangeYToCount = false; // whole range Y 0..count (else count - 1)
        bool gammaBackground = true;
        bool wheelNeedsFocus = true;     // the wheel zooms only a focused chart
        bool wheelInWholeRange = false;  // the wheel zooms in whole-range mode too
        bool keepsYFromOnZoomIn = false; // narrowing Y keeps its lower end (a spectrum's base line)
    };

    explicit CKVRZoomableChart(const ZoomSettings& settings);

    // Shows X from..to. FALSE, nothing changed, when from > to. A pan of the
    // same width is shifted back inside the data and only repaints; another
    // width builds a new canvas.
    BOOL SetVisibleRange(float from, float to);

    // The base's, then SetXCount with the current count so a member can
    // re-derive what it keeps per count.
    void SetRange(float xFrom, float xTo, float yFrom, float yTo) override;
    void Resize(int cx, int cy) override;
    // The base pass, except that the stored dirty rectangle is left empty.
    void Render() override;
    // Background (when the dirty rectangle covers the plot), label steps,
    // then the base frame; nothing without a graphics or a dirty rectangle.
    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;

    bool InDetailMode() const { return m_data == 0; }

protected:
    // The member's label-step adapters, run by DrawFrame.
    virtual void AdaptLabelSteps() {}
    // Fine labels on X for the current zoom; `unit` is the X units of one fine step.
    void AdaptXLabels(float unit);
    void AdaptYLabels(float unit);
    // Grid and labels of detail mode.
    virtual void SetDetailGrid() = 0;
    // The member's zoom to the interesting part of its data, on entering
    // detail mode.
    virtual void FitToData() {}
    // False while there are no data to show in detail.
    virtual bool HasDetailData() const { return true; }
    // Flips between detail and whole-range mode (the mode toggle's click).
    void OnDetailToggleClick();
    // A new canvas for the client size, when the window exists.
    void ResizeToClient();
    // The base's SetXCount, then the visible X end kept below the count, for
    // members that keep data per X unit.
    void SetXCountWithinData(UINT n);
    // The client rectangle less the four margins.
    CRect ClientPlotRect() const;

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    const ZoomSettings m_zoom;

private:
    struct Span {
        float from, to;
    };
    // A range narrowed by `change` units, `lowShare` of them taken from its
    // start and the rest from its end, then moved and cut into 0 .. count - 1.
    static Span zoomed(float from, float to, float change, float lowShare, UINT count);
    void plotSize(float* width, float* height) const;
};
