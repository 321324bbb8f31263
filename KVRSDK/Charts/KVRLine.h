// CKVRLine: one series of the lines chart: values in hundredths of a percent
// (10000 = 100 %) with one label each, its look (colour, width, smoothing,
// straight or curved, markers, dashes), its legend toggle and its state
// (hidden, cursor and hover index, marks, highlighted value). It draws itself
// into the chart window, as a line or as a band with a partner series, and
// onto report pages as a line with an optional numbered grid and a legend
// entry. The chart owns the series, guards them with its lock and reaches
// each by name.
#pragma once

#include "KVRSDK/Charts/KVRLineGeometry.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <vector>

class CKVRLine {
public:
    // The link roles of the chart's linked legend toggles.
    static constexpr int kAlone = 0;
    static constexpr int kLinkOwner = 1;
    static constexpr int kLinkFollower = 2;

    explicit CKVRLine(const QString& name);
    CKVRLine(const QString& name, Gdiplus::Color colour, float width, BOOL curve, BOOL markers,
             int smoothingMode, BOOL dashed);
    virtual ~CKVRLine();
    CKVRLine(const CKVRLine&) = delete;
    CKVRLine& operator=(const CKVRLine&) = delete;

    void SetLook(Gdiplus::Color colour, float width, BOOL curve, BOOL markers, int smoothingMode,
                 BOOL dashed);
    // Back to the defaults: transparent black, width 1, no smoothing, straight,
    // visible, no markers, no band, scale 100, marker size 5, no cursor, hover,
    // highlight or slot count, no values.
    void Reset();

    void AddValue(DWORD value, const QString& label, int slotCount);
    void RemoveLast();
    void Clear();
    void SetScale(int scale) { m_scale = scale; }
    // Whole percent; stored in hundredths.
    void SetValueRange(int minimum, int maximum);
    BOOL HasName(const QString& name) const { return m_name == name; }
    QString GetName() const { return m_name; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetHidden(int hidden) { m_hidden = hidden; }
    void SetMarkers(int markers) { m_markers = markers; }
    void SetCurve(int curve) { m_curve = curve; }
    void SetLabelNearPoint(int near) { m_labelNearPoint = near; }
    void SetMarkerSize(int size) { m_markerSize = size; }
    void SetHighlight(int index) { m_highlight = index; }
    void SetHoverIndex(int index) { m_hoverIndex = index; }
    void SetBand(int band) { m_band = band; }
    // Kept only for -1 (no cursor) up to the last value's index.
    void SetCursorIndex(int index);
    // Marks the last value unless it is the last mark already.
    void MarkLast();
    void ClearMarks() { m_marks.clear(); }

    // The value index nearest to x, as the click sets the cursor (positions
    // spread over the whole plot width) and as the mouse sets the hover index
    // (positions inside the marker margins); -1 without values.
    int HitTestCursor(const CRect& plot, int x);
    int HitTestHover(const CRect& plot, int x);

    void Draw(Gdiplus::Graphics* g, int left, int top, int right, int bottom, CRect* dirty) const;
    // A band between this series and the partner, in this series' geometry.
    void DrawBand(const CKVRLine* partner, Gdiplus::Graphics* g, int left, int top, int right, int bottom,
                  CRect* dirty) const;
    // The closed outline of the band: two steps beyond the first point, this
    // series left to right (and two steps beyond its last point without a
    // slot count), then the partner's points right to left likewise.
    std::vector<Gdiplus::PointF> BandOutline(const CKVRLine& partner, const CRect& plot) const;
    // Report drawing in the page's units (millimetres).
    void DrawReport(Gdiplus::Graphics* g, float x, float y, float w, float h, BOOL grid) const;
    void DrawReportLegend(Gdiplus::Graphics* g, float x, float y, float w, float h) const;

    // Where value i stands in the window drawing of the plot.
    Gdiplus::PointF PointAt(const CRect& plot, int i) const;

    // --- state the chart reads and sets ---
    CKVRToggle& Toggle() { return m_toggle; }
    const CKVRToggle& Toggle() const { return m_toggle; }
    int ToggleId() const { return m_toggleId; }
    void SetToggleId(int id) { m_toggleId = id; }
    int LinkRole() const { return m_linkRole; }
    void SetLinkRole(int role) { m_linkRole = role; }
    const std::vector<DWORD>& Values() const { return m_values; }
    const std::vector<QString>& Labels() const { return m_labels; }
    const std::vector<DWORD>& Marks() const { return m_marks; }
    int Band() const { return m_band; }
    int Hidden() const { return m_hidden; }
    int CursorIndex() const { return m_cursorIndex; }
    int HoverIndex() const { return m_hoverIndex; }
    int SlotCount() const { return m_slotCount; }
    int Scale() const { return m_scale; }
    int RangeMinimum() const { return m_rangeMinimum; }
    int RangeMaximum() const { return m_rangeMaximum; }
    Gdiplus::Color Colour() const { return m_colour; }
    float Width() const { return m_width; }
    int MarkerSize() const { return m_markerSize; }
    const QString& Caption() const { return m_caption; }

private:
    LineLayout layout(const CRect& plot) const;
    static std::vector<Gdiplus::PointF> points(const LineLayout& layout, const std::vector<DWORD>& values);
    // The cursor band and the hover line; the hover label's place, or (-1, -1).
    // keepInside moves a label that would reach below the plot up.
    Gdiplus::PointF drawCursorAndHover(Gdiplus::Graphics* g, const CRect& plot,
                                       const std::vector<Gdiplus::PointF>& pts, bool keepInside) const;
    void drawMarkers(Gdiplus::Graphics* g, const std::vector<Gdiplus::PointF>& pts) const;
    void drawBandTriangles(Gdiplus::Graphics* g, const std::vector<Gdiplus::PointF>& own,
                           const std::vector<Gdiplus::PointF>& partner) const;
    bool isMarked(int index) const;

    CKVRToggle m_toggle;
    int m_toggleId = 0;
    int m_linkRole = kAlone;
    std::vector<DWORD> m_values;
    int m_band = 0;
    int m_markerSize = 5;
    std::vector<QString> m_labels;
    Gdiplus::Color m_colour{0, 0, 0, 0};
    QString m_name;
    QString m_caption;
    int m_scale = 100;
    float m_width = 1.0f;
    int m_smoothingMode = 0;
    int m_curve = 0;
    int m_hidden = 0;
    int m_markers = 0;
    int m_cursorIndex = -1;
    int m_hoverIndex = -1;
    int m_labelNearPoint = 0;
    int m_dashed = 0;
    int m_slotCount = -1;
    int m_rangeMaximum = 10000;
    int m_rangeMinimum = 0;
    std::vector<DWORD> m_marks;
    int m_highlight = -1;
};
