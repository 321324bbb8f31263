// CKVRChartLines: several series of index values (CKVRLine, hundredths of a
// percent) over one common index axis, each reached by its name: the trends
// of the indices A, B, C, D and H, the recording page's live index lines and
// the index lines of printed reports. Legend toggles show and hide series
// (linked series share one), a click sets a value cursor and the mouse a
// hover readout, a score badge shows a percentage coloured by two
// thresholds, a zoom fits the value axis to the values, and the frame paints
// one of eight background themes with an hour or week axis. The object works
// without a window: the report painters draw the same series onto a page.
// The lines and their values are guarded by the chart lock, so a reader
// thread may clear, add and refresh while the user-interface thread renders.
#pragma once

#include "KVRSDK/Charts/KVRLine.h"
#include "KVRSDK/Charts/KVRResultChart.h"

#include <memory>
#include <vector>

class CKVRChartLines : public CKVRResultChart {
public:
    static constexpr UINT kZoomToggleId = 601;
    static constexpr UINT kFirstLegendToggleId = 10000;
    static constexpr UINT kLastLegendToggleId = 10999;
    // Sent to the parent when a click sets the cursor.
    static constexpr UINT kCursorMessage = WM_USER + 12;
    static constexpr UINT kZoomNormalPicture = 603;
    static constexpr UINT kZoomCheckedPicture = 602;

    CKVRChartLines();
    ~CKVRChartLines() override;

    // --- lines ---
    BOOL AddLine(const QString& name, const QString& caption, Gdiplus::Color colour, float width,
                 int smoothingMode, BOOL curve, BOOL markers, BOOL dashed);
    BOOL RemoveLine(const QString& name);
    void RemoveAllLines(BOOL render);
    BOOL SetLineLook(const QString& name, Gdiplus::Color colour, float width, BOOL curve, BOOL markers);
    void ClearValues(BOOL render);
    void ClearValues() { ClearValues(TRUE); }
    BOOL AddValue(const QString& name, DWORD value, const QString& label, BOOL render, int slotCount);
    BOOL RemoveLastValue(const QString& name);
    // Values in percent, stored as hundredths truncated towards zero; then Zoom.
    BOOL SetLineValues(const QString& name, const float* values, int count, int slotCount);
    // An empty name sets every line's scale.
    void SetLineScale(int scale, const QString& name);
    void SetLineHidden(const QString& name, BOOL hidden);
    void SetLineStyleFlag(const QString& name, BOOL nearPoint);
    // Non-zero draws the line as a band with the line that follows it.
    void SetLineOption(const QString& name, int band);
    void SetLineHighlight(const QString& name, int index);
    void MarkLastValue(const QString& name);
    void ClearMarks();
    // The owner's legend toggle then shows and hides the follower too.
    BOOL LinkLines(const QString& follower, const QString& owner);
    // The five window scores of an RR series into the lines A, B, C, D and H.
    void SetIndexSeries(const WORD* rr, UINT count);
    void SetIndexSeries2(const DWORD* rr, UINT count);

    // --- legend, cursor and appearance ---
    BOOL CreateLegendToggle(const QString& name, const QString& text, Gdiplus::Color textColour,
                            Gdiplus::Color colour, float fontSize, int fontStyle);
    BOOL CreateLegendToggle2(const QString& name, UINT normalImage, UINT checkedImage,
                             const QString& tooltip);
    void SetLegendColor(Gdiplus::Color colour) { m_legendColour = colour; }
    void SetLegendWidthFactor(double factor) { m_legendWidthFactor = factor; }
    void SetMarkerSize(int size);
    void SetCursor(int index);
    int GetCursor() const { return m_cursorIndex; }
    // 0: a click sets the cursor and the mouse the hover readout; 1: hover
    // only; 2: the mouse is ignored.
    void SetCursorMode(int mode) { m_cursorMode = mode; }
    void SetTimeAxisMode(int mode) { m_timeAxisMode = mode; }
    void SetHourLabelFormat(const QString& format) { m_hourLabelFormat = format; }
    // Slots 0 to 11; other indices are ignored.
    void SetAxisText(const QString& text, int index);
    void SetDayNames(const QString& d1, const QString& d2, const QString& d3, const QString& d4,
                     const QString& d5, const QString& d6, const QString& d7);
    void ClearDayNames() { m_dayNames.clear(); }
    void SetCaptionFont(const Gdiplus::Font* font);
    // A negative score removes the badge; a position above 50 puts it at the bottom.
    void SetScoreBadge(double score, double position, const QString& high, const QString& middle,
                       const QString& low);
    void ShowZoomToggle(BOOL show);
    void SetZoomState(int state);
    void Zoom();
    void Refresh();
    void LayoutLegendToggles();

    // --- report painters (no window needed; page units, millimetres) ---
    void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, double unused, double score,
                    const QString& high, const QString& middle, const QString& low, bool inlineLabel);
    void DrawReportFramed(Gdiplus::Graphics* g, float x, float y, float w, float h);
    void DrawReportPlain(Gdiplus::Graphics* g, Gdiplus::RectF rect, double unused);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;

    // --- state, for the pages and tests ---
    CKVRLine* FindLine(const QString& name) const;
    int LineCount() const;
    int ZoomState() const { return m_zoomState; }
    int ZoomMinimum() const { return m_zoomMinimum; }
    int ZoomMaximum() const { return m_zoomMaximum; }
    int HoverIndex() const { return m_hoverIndex; }
    const QString& AxisText(int index) const { return m_axisTexts[index]; }
    CKVRToggle& ZoomToggle() { return m_zoomToggle; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void DrawBackground(Gdiplus::Graphics* g, const CRect& plot) override;

    void OnLegendToggleClick(UINT id);
    void OnZoomToggleClick();

    // Every line with the name (none for an empty name).
    std::vector<CKVRLine*> linesNamed(const QString& name) const;
    void destroyLines();
    void unionPlot();
    void setIndexSeries(const std::vector<int>& rr);
    void drawScoreBadge(Gdiplus::Graphics* g, const CRect& plot);
    void drawHourAxis(Gdiplus::Graphics* g, const CRect& plot);
    void drawWeekAxis(Gdiplus::Graphics* g, const CRect& plot);
    void drawZoomRange(Gdiplus::Graphics* g);
    void placeLegend(int cx, int toggleWidth, bool withZoom);
    CKVRToggle* newLegendToggle(const QString& name, CKVRLine** line);
    void drawReportLines(Gdiplus::Graphics* g, const Gdiplus::RectF& plot, float legendY, float legendStep,
                         float legendX) const;

    QString m_hourLabelFormat;
    std::unique_ptr<Gdiplus::Font> m_captionFont;
    int m_markerSize = 5;
    Gdiplus::Color m_legendColour{0, 0, 0};
    int m_recordedCanvasWidth = 0;
    int m_recordedCanvasHeight = 0;
    QString m_badgeCaptions[3]; // high, middle, low
    double m_badgeScore = -1.0;
    double m_badgePosition = -1.0;
    double m_legendWidthFactor = 1.0;
    QString m_axisTexts[12];
    int m_cursorMode = 0;
    int m_cursorIndex = -1;
    int m_hoverIndex = -1;
    int m_timeAxisMode = 0;
    std::vector<std::unique_ptr<CKVRLine>> m_lines;
    int m_legendCounter = 0;
    std::vector<QString> m_dayNames;
    CKVRToggle m_zoomToggle;
    int m_zoomState = 0;
    int m_zoomMaximum = 100;
    int m_zoomMinimum = 0;
};

// The score badge's colours and caption: high above 85, low below 70,
// middle otherwise.
struct ScoreBadgeLook {
    Gdiplus::Color light, middle, dark;
    int caption; // 0 high, 1 middle, 2 low
};
ScoreBadgeLook ScoreBadgeLookOf(double score);

// The label of an hour of the time axis: "12am", "2am" … "12pm" … "12am", or
// in the 24-hour form the format applied to the hour as a floating-point number.
QString HourLabelText(int hour, bool twentyFourHours, const QString& format);
