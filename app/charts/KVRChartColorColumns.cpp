/*
 * Draws percentage bars side by side, each with its value above and a picture or label below. The
 * columns are kept in the order they were added and looked up by key. A change to them ends in
 * Render, so several changes in a row repaint several times. DrawContent derives the spacing from
 * the plot's size and the column count, then hands each column to drawColumn. Painting also has
 * side effects: it limits the stored values and renews the tooltips.
 */
#include "app/charts/KVRChartColorColumns.h"

#include "app/charts/ChartText.h"

#include "KVRSDK/Charts/PlotBackground.h"
#include "KVRSDK/ColorMath.h"
#include "KVRSDK/ImageHelpers.h"
#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;

// The image is owned by the column and, when set, takes the label's place. The low, middle and
// high colours fill the bar according to its value.
struct CKVRChartColorColumns::Column {
    QString key;
    QString label;
    std::unique_ptr<Bitmap> image;
    Color low, middle, high, text;
    float value = 0.0f;
    QString tooltip;
};

namespace {

constexpr float kMargin = 5.0f;
constexpr float kFlatInset = 5.0f;

} // namespace

CKVRChartColorColumns::Layout CKVRChartColorColumns::LayoutColumns(float width, float height, int count,
                                                                   bool flat) {
    Layout l{};
    // No columns gives an all-zero layout, which also avoids dividing by zero below.
    if (count <= 0)
        return l;
    l.margin = kMargin;
    // A gap is a quarter of an even share. Width 410 with 4 columns gives a gap of 400 / 4 / 4 =
    // 25 and columns of (400 - 75) / 4 = 81.25. The band is then 50, or 55 when flat, and a height
    // of 300 leaves 200 or 190 for the bars.
    l.gap = (width - 2 * kMargin) / count / 4;
    l.width = (width - 2 * kMargin - (count - 1) * l.gap) / count;
    l.band = 2 * l.gap + (flat ? kFlatInset : 0.0f);
    l.areaHeight = height - 2 * l.band;
    return l;
}

// Both are defined here because Column is complete only in this source, and destroying the owned
// columns needs the full type.
CKVRChartColorColumns::CKVRChartColorColumns() = default;
CKVRChartColorColumns::~CKVRChartColorColumns() = default;

CKVRChartColorColumns::Column* CKVRChartColorColumns::find(const QString& key) {
    for (const auto& column : m_columns)
        if (column->key == key)
            return column.get();
    return nullptr;
}

const CKVRChartColorColumns::Column* CKVRChartColorColumns::find(const QString& key) const {
    return const_cast<CKVRChartColorColumns*>(this)->find(key);
}

BOOL CKVRChartColorColumns::SetColumn(const QString& key, const QString& label, Color low, Color middle,
                                      Color high, Color text, UINT imageId, const QString& tooltip) {
    if (key.isEmpty())
        return FALSE;
    Column* column = find(key);
    // An existing column is changed in place and keeps its position and value; a new one goes to
    // the right end with value 0.
    if (!column) {
        m_columns.push_back(std::make_unique<Column>());
        column = m_columns.back().get();
        column->key = key;
    }
    column->low = low;
    column->middle = middle;
    column->high = high;
    column->text = text;
    column->label = label;
    column->tooltip = tooltip;
    // Image id 0 means no change, so a picture set earlier stays.
    if (imageId != 0)
        column->image.reset(LoadPngResource(imageId));
    Render();
    return TRUE;
}

BOOL CKVRChartColorColumns::AddColumn(const QString& key, const QString& label, Color colour, UINT imageId,
                                      const QString& tooltip) {
    // One colour serves all three ranges and the text; a key already in use is overwritten.
    return SetColumn(key, label, colour, colour, colour, colour, imageId, tooltip);
}

int CKVRChartColorColumns::SetColumnValue(const QString& key, float value) {
    // An empty or unknown key is ignored without a repaint, and the result is 0 either way. The
    // value is stored as given and limited only when drawn.
    if (Column* column = key.isEmpty() ? nullptr : find(key)) {
        column->value = value;
        Render();
    }
    return 0;
}

BOOL CKVRChartColorColumns::RemoveColumn(const QString& key) {
    if (key.isEmpty())
        return FALSE;
    const auto it = std::find_if(m_columns.begin(), m_columns.end(),
                                 [&](const std::unique_ptr<Column>& c) { return c->key == key; });
    if (it == m_columns.end())
        return FALSE;
    m_columns.erase(it);
    Render();
    return TRUE;
}

BOOL CKVRChartColorColumns::RemoveAllColumns() {
    m_columns.clear();
    Render();
    return TRUE;
}

float CKVRChartColorColumns::columnValue(const QString& key) const {
    const Column* column = find(key);
    // An unknown key gives -1. A known one gives the stored value, which painting may have limited
    // since it was set.
    return column ? column->value : -1.0f;
}

// --- drawing ---

void CKVRChartColorColumns::DrawBackground(Graphics* g, const CRect& plot) {
    // Frame styles 1, 4 and 5 share the background of style 1; the others pass through unchanged.
    const bool plain = m_frameStyle == 1 || m_frameStyle == 4 || m_frameStyle == 5;
    FillPlotBackground(g, plot, plain ? 1 : m_frameStyle, m_secondColor, true);
}

void CKVRChartColorColumns::Render() {
    CKVRResultChart::Render();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The dirty area is emptied after the base pass, so each pass leaves it clear for the next.
    m_dirty.SetRectEmpty();
}

void CKVRChartColorColumns::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g && !m_columns.empty()) {
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        g->SetPageUnit(UnitPixel);
        g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        const Layout l = LayoutColumns(static_cast<float>(plot.Width()), static_cast<float>(plot.Height()),
                                       columnCount(), m_style == 1);
        // With the 410 wide plot and 4 columns the bars start at 5, 111.25, 217.5 and 323.75; the
        // last ends at 405, one margin from the edge.
        float x = plot.left + l.margin;
        // Tooltip ids follow a column's place in the row, not its key.
        UINT tooltipId = kFirstTooltipId;
        for (const auto& column : m_columns) {
            drawColumn(g, *column, l, x, plot.top + l.band, plot, tooltipId++);
            x += l.width + l.gap;
        }
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartColorColumns::drawColumn(Graphics* g, Column& column, const Layout& l, float x, float y0,
                                       const CRect& plot, UINT tooltipId) {
    const bool flat = m_style == 1;
    // The limit is written back to the column: a value of 0 is drawn as 1%, and columnValue
    // returns 1 from then on.
    if (column.value <= 0.0f)
        column.value = 1.0f;
    else if (column.value > 100.0f)
        column.value = 100.0f;
    // The bounds belong to the lower range: 33 is still low and 66 still middle.
    const Color band = column.value > 66.0f ? column.high : column.value > 33.0f ? column.middle : column.low;
    const Color text = flat ? column.text : DarkenColor(75, column.text);
    // With a bar area of 200 a value of 40 gives a height of 80. The bottom edge is fixed, so with
    // y0 = 50 the bar spans 170 to 250. At least one pixel is drawn, even when the plot is too low
    // for the bands.
    const float barHeight = std::max(1.0f, l.areaHeight / 100.0f * column.value);
    const RectF bar(x, y0 + l.areaHeight - barHeight, l.width, barHeight);
    if (flat) {
        SolidBrush fill(band);
        g->FillRectangle(&fill, bar);
    } else {
        LinearGradientBrush fill(PointF(bar.X, bar.Y), PointF(bar.X + bar.Width, bar.Y),
                                 DarkenColor(50, band), band);
        g->FillRectangle(&fill, bar);
        Pen outline(DarkenColor(50, band), 1.0f);
        g->DrawRectangle(&outline, bar);
    }
    const Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(11.0 * GetUIScale()), FontStyleBold,
                    UnitPixel);
    // The text box sits on top of the bar and reaches one gap past it on both sides, giving narrow
    // columns more room. At 100 it fills exactly the band above the bar area.
    DrawAlignedText(g, platform::format::Sprintf(QStringLiteral("%.0f%%"), static_cast<double>(column.value)),
                    font, RectF(x - l.gap, bar.Y - l.band, l.width + 2 * l.gap, l.band),
                    StringAlignmentCenter, StringAlignmentCenter, text);
    RectF below(x, y0 + l.areaHeight, l.width, l.band);
    if (column.image) {
        // The inset keeps the picture 5 pixels off the bar and the plot's bottom.
        if (flat)
            below.Inflate(-kFlatInset, -kFlatInset);
        DrawImageFitted(g, column.image.get(), below.X, below.Y, below.Width, below.Height, FALSE, FALSE,
                        FALSE);
    } else {
        DrawAlignedText(g, column.label, font, below, StringAlignmentCenter, StringAlignmentCenter, text);
    }
    if (!column.tooltip.isEmpty() && m_tooltip.IsCreated()) {
        const CRect area(static_cast<int>(x), plot.top, static_cast<int>(x + l.width), plot.bottom);
        // The old tool is removed first, so that text and area follow the latest layout. The area
        // spans the plot's full height, so the tooltip also shows above a short bar.
        m_tooltip.DelTool(this, tooltipId);
        m_tooltip.AddTool(this, column.tooltip, &area, tooltipId);
    }
}

// --- messages ---

void CKVRChartColorColumns::OnDestroy() {
    // The base class shuts down while the columns still exist; they are freed after it.
    CKVRResultChart::OnDestroy();
    m_columns.clear();
}

void CKVRChartColorColumns::OnTimer(UINT_PTR id) {
    // The call names CKVRChart, so a timer handler in CKVRResultChart would not run for this
    // chart.
    CKVRChart::OnTimer(id);
}
