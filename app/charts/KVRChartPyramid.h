// CKVRChartPyramid: the wave structure of one record as a pyramid of 26
// columns of bevelled cells on a common base line, the 13 left columns blue
// and the 13 right red, with the sum of each half beside it and ring badges
// with the total and the ratio of the halves. Without data, or with the info
// toggle pressed, six explanatory panels replace it; under frame style 1 flat
// tiles with value markers do. A right-button drag stretches the horizontal
// scale, a left-button drag (the base's) pans it. DrawReport draws the
// pyramid onto a report page.
#pragma once

#include "app/charts/KVRVariantChart.h"
#include "app/charts/PyramidColumns.h"

#include <QString>
#include <mutex>

class CKVRChartPyramid : public CKVRVariantChart {
public:
    static constexpr int kInfoPanelCount = 6;
    static constexpr unsigned kFirstInfoPicture = 299;
    // The visible X range every resize sets: 40 cells across the plot.
    static constexpr float kCellsAcross = 40.0f;

    CKVRChartPyramid();

    // Colour of the two captions and of the info texts; no lock, no repaint.
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    void SetInfoTexts(QString t1, QString t2, QString t3, QString t4, QString t5, QString t6);
    // The captions over the total and the ratio badge.
    void SetLabels(QString totalCaption, QString ratioCaption);
    // Copies the 26 levels and sums the halves (a null pointer clears the
    // sums and returns FALSE), leaves the info view and rebuilds the canvas.
    BOOL SetLevels(const int* levels);
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // The X count comes only from the range.
    void SetXCount(UINT /*n*/) override {}
    // Moves or resizes the visible X range within 0 .. X count - 1; FALSE
    // when first > last.
    BOOL SetVisibleRange(float first, float last);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    // Frame and content under the chart lock; the stored dirty rectangle is
    // left empty, so the frame is painted again only after something marks
    // the canvas dirty.
    void Render() override;

    // The report painter: the pyramid of the series in the square of the
    // section, the side sums and two label rows (total and ratio). The
    // graphics' smoothing stays as the painter sets it.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, const int* intervals, int count,
                           QString totalLabel, QString ratioLabel, int inlineLabels, bool texts);

    PyramidSums sums() const;
    const int* levels() const { return m_levels; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    bool hasModeToggle() const;
    void resizeToClient();
    void zoomBy(CPoint point);
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot);
    void drawPyramid(Gdiplus::Graphics* g, const CRect& plot);
    void drawBadges(Gdiplus::Graphics* g, const CRect& plot);
    void drawTiles(Gdiplus::Graphics* g, const CRect& plot);
    void drawTileTexts(Gdiplus::Graphics* g, const CRect& plot);

    QString m_labels[2];
    QString m_infoTexts[kInfoPanelCount];
    PyramidSums m_sums;
    int m_levels[kPyramidLevels] = {};
    Gdiplus::Color m_colour{255, 64, 64, 64};
    // Guards the levels, the sums and the visible-range update. Taken after
    // the chart lock, never before it.
    mutable std::recursive_mutex m_pyramidLock;
    CPoint m_rightDragPoint;
};
