// CKVRChartColorColumns: a short row of percentage columns, one per key in
// the order they were first added, each coloured by its value's band (up to
// 33, above 33, above 66), with the value above it and a label or picture
// below it. The page sets the values by key; the chart reads no record.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>
#include <memory>
#include <vector>

class CKVRChartColorColumns : public CKVRResultChart {
public:
    // Tooltip ids follow the list position from this one.
    static constexpr UINT kFirstTooltipId = 1201;

    // Where the columns stand in a plot of width × height.
    struct Layout {
        float margin;     // left of the first column
        float gap;        // between the columns
        float width;      // of one column
        float band;       // the value text's band above, the label's below
        float areaHeight; // the columns' full height
    };
    static Layout LayoutColumns(float width, float height, int count, bool flat);

    CKVRChartColorColumns();
    ~CKVRChartColorColumns() override;

    // Makes or updates the column of the key (FALSE for an empty key): its
    // band colours, text colour, label and tooltip; a picture id other than
    // 0 replaces its picture. A new column starts at 0; the value stays.
    BOOL SetColumn(const QString& key, const QString& label, Gdiplus::Color low, Gdiplus::Color middle,
                   Gdiplus::Color high, Gdiplus::Color text, UINT imageId, const QString& tooltip);
    // SetColumn with one colour for the bands and the texts.
    BOOL AddColumn(const QString& key, const QString& label, Gdiplus::Color colour, UINT imageId,
                   const QString& tooltip);
    // The value in per cent; an unknown key changes nothing.
    int SetColumnValue(const QString& key, float value);
    BOOL RemoveColumn(const QString& key);
    BOOL RemoveAllColumns();
    // 1 is the flat style, anything else the shaded one; from the next render.
    void SetColumnStyle(int style) { m_style = style; }

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    // The stored value, -1 for an unknown key.
    float columnValue(const QString& key) const;

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    // Every render starts from an empty dirty rectangle.
    void Render() override;

protected:
    // The second colour under frame styles 1, 4 and 5, else the gradient.
    void DrawBackground(Gdiplus::Graphics* g, const CRect& plot) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;

private:
    struct Column;
    Column* find(const QString& key);
    const Column* find(const QString& key) const;
    void drawColumn(Gdiplus::Graphics* g, Column& column, const Layout& layout, float x, float y0,
                    const CRect& plot, UINT tooltipId);

    std::vector<std::unique_ptr<Column>> m_columns;
    int m_style = 0;
};
