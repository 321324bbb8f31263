// CKVRChartBar: a zoomable chart of a growing series of bars, each with a
// 16-bit height and a colour of its own. Bars are given all at once or
// added one at a time; a render paints only the bars that are new since the
// last one, joined by a stepped outline along their tops. A right-drag moves
// the end of the visible range (dragging right narrows it), the left button
// pans, and the mode toggle switches between the detail mode with axes and
// an explanatory view of pictures with texts. A value in a coloured ring
// and a caption can stand at the top right.
#pragma once

#include "KVRSDK/Charts/KVRAnimValue.h"
#include "KVRSDK/Charts/KVRZoomableChart.h"

#include <QString>
#include <cstdint>
#include <vector>

class CKVRChartBar : public CKVRZoomableChart {
public:
    // The timers of the scroll animation: timer 1 starts it, timer 2 steps it.
    static constexpr UINT_PTR kScrollStartTimer = 1;
    static constexpr UINT_PTR kScrollStepTimer = 2;

    CKVRChartBar();

    // The colour of the caption and the explanatory texts.
    void SetColor(Gdiplus::Color colour);
    // The caption beside the ring and the ring's value; an empty caption
    // shows neither. No repaint.
    void SetCaptionValue(const QString& caption, float value);
    // The explanatory cells: one picture and one text each, in a grid of
    // columns × rows (cell i in row i mod rows, column i / rows). Ignored
    // unless both lists have the same length; at least one row and column.
    void SetInfoItems(const std::vector<UINT>& pictures, const std::vector<QString>& texts, int columns,
                      int rows);

    // Empties the chart; n > 0 makes room for n bars and X count n, else the
    // X count becomes the visible span. The visible range stays.
    void SetXCount(UINT n) override;
    // The base's: the bars stay.
    void SetRange(float xFrom, float xTo, float yFrom, float yTo) override;
    // Appends a bar; when there is no room the X count grows by one and the
    // view end moves along. FALSE, nothing changed, when no room can be made.
    BOOL AddBar(uint16_t height, Gdiplus::Color colour);
    // Installs `count` bars (colours ARGB(64,0,0,0) when none are given) and
    // returns to detail mode. FALSE, and an empty chart, without data.
    BOOL SetBars(const uint16_t* heights, UINT count, const Gdiplus::Color* colours);
    // The family's, and every change of width paints all bars again.
    BOOL SetVisibleRange(float from, float to);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    UINT barCount() const { return m_barCount; }
    UINT xCount() const { return m_xCount; }
    int infoColumns() const { return m_infoColumns; }
    int infoRows() const { return m_infoRows; }

protected:
    void SetDetailGrid() override {}
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    static ZoomSettings zoomSettings();
    // Switches between the whole-range view (and the explanatory view) and
    // the detail mode with its fixed ranges, grid and labels.
    void OnToggleClick();
    void dragViewEnd(CPoint point);
    void stepScroll();
    void freeBars();
    bool allocateBars(UINT n);
    bool growBars();
    bool hasModeToggle() const;
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot);
    void drawBars(Gdiplus::Graphics* g, const CRect& plot, CRect* dirty);
    void drawRing(Gdiplus::Graphics* g, const CRect& plot);

    std::vector<UINT> m_infoPictures;
    std::vector<QString> m_infoTexts;
    int m_infoColumns = 1;
    int m_infoRows = 1;
    float m_value = 0.0f;
    Gdiplus::Color m_colour{255, 64, 64, 64};
    QString m_caption;
    DWORD m_lastTick = 0;
    CKVRAnimValue m_scroll;
    UINT m_barCount = 0;
    UINT m_paintedCount = 0;
    bool m_haveArrays = false;
    std::vector<uint16_t> m_heights;
    std::vector<Gdiplus::Color> m_colours;
    int m_lastX = 0;
    int m_lastY = 0;
    BOOL m_hasBars = FALSE;
};
