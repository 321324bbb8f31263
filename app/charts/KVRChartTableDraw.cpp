// The screen painter of the index table: every cell's fill by kind, its
// border and thick edges, then its scale, picture or text, overlay pictures
// and percent ring; the cells' tooltips registered on the first paint and
// moved on later ones.
#include "app/charts/KVRChartTable.h"
#include "app/charts/TableLayout.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/ImageHelpers.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

const Color kWhite(255, 255, 255, 255);
const QString kFontFace = QStringLiteral("Arial");
// The cell stores no length for its overlay array, so the array must hold at least this many ids.
constexpr int kOverlayCount = 28;

// The stops of the seven-step scale.
const Color kScaleGreen(255, 0, 128, 0);
const Color kScaleYellow(255, 255, 255, 0);
const Color kScaleRed(255, 255, 0, 0);
const Color kScaleDarkRed(255, 139, 0, 0);
// One stop for each level: the gradient uses all seven, and the marker takes the colour of its own
// level.
const Color kScaleStops[7] = {kScaleGreen,  kScaleGreen, kScaleYellow, kScaleYellow,
                              kScaleYellow, kScaleRed,   kScaleDarkRed};
// GDI+ requires the positions to start at 0 and end at 1, with as many entries as there are
// colours.
const REAL kScalePositions[7] = {0.0f, 0.17f, 0.34f, 0.51f, 0.68f, 0.85f, 1.0f};

// Moves the left and top edges out by half a pixel while the right and bottom stay: X 10 with
// width 20 becomes 9.5 with 20.5, still ending at 30.
RectF extended(const RectF& r) {
    return RectF(r.X - 0.5f, r.Y - 0.5f, r.Width + 0.5f, r.Height + 0.5f);
}

RectF reduced(const RectF& r, float by) {
    return RectF(r.X + by, r.Y + by, r.Width - 2.0f * by, r.Height - 2.0f * by);
}

void fillVertical(Graphics* g, const RectF& r, const Color& top, const Color& bottom) {
    LinearGradientBrush brush(PointF(r.X, r.Y), PointF(r.X, r.Y + r.Height), top, bottom);
    g->FillRectangle(&brush, r);
}

void fillFlat(Graphics* g, const RectF& r, const Color& colour) {
    SolidBrush brush(colour);
    g->FillRectangle(&brush, r);
}

// The limits belong to the lower band: 19 takes the first colour, 20 and 59 the second, 60 and 100
// the third. Negative indexes, including a cell's default of -1, are grey, and those above 100
// white.
Color percentBand(int index, const Color bands[3]) {
    if (index < 0)
        return Color(64, 200, 200, 200);
    if (index <= 19)
        return bands[0];
    if (index <= 59)
        return bands[1];
    if (index <= 100)
        return bands[2];
    return kWhite;
}

// Has the same limits as percentBand up to 59, but from 60 on the cell is white.
Color levelColour(int index) {
    if (index < 0)
        return Color(200, 200, 200, 200);
    if (index <= 19)
        return Color(255, 255, 0, 0);
    if (index <= 59)
        return Color(255, 255, 255, 0);
    return kWhite;
}

void fillHeader(Graphics* g, const RectF& r, const Color& background) {
    // The whole ARGB value is compared, so only fully opaque white stays flat.
    if (background.GetValue() == kWhite.GetValue()) {
        fillFlat(g, r, background);
        return;
    }
    const Color top = DarkenColor(33, LightenColor(225, background));
    const Color rest = DarkenColor(8, LightenColor(245, background));
    const Color colours[3] = {top, rest, rest};
    // The shade changes over the top 34 percent and is even below that; in a header 50 high the
    // change ends 17 down.
    const REAL positions[3] = {0.0f, 0.34f, 1.0f};
    LinearGradientBrush brush(PointF(r.X, r.Y), PointF(r.X, r.Y + r.Height), top, rest);
    // Replaces the two colours given to the constructor, which a linear brush needs in any case.
    brush.SetInterpolationColors(colours, positions, 3);
    g->FillRectangle(&brush, r);
}

void fillCell(Graphics* g, const CKVRChartTableCell& cell, const RectF& r, const Color bands[3]) {
    // Cases that switch smoothing on leave by break to have it switched off at the end; the others
    // return directly.
    const RectF wide = extended(r);
    switch (cell.kind) {
    case CELL_TEXT:
        fillHeader(g, wide, cell.background);
        return;
    case CELL_PERCENT: {
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        const Color band = percentBand(cell.index, bands);
        fillVertical(g, wide, band, LightenColor(145, band));
        break;
    }
    case CELL_FILL:
    case CELL_RANGE:
        fillFlat(g, r, cell.background);
        return;
    case CELL_SCALE:
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        fillFlat(g, wide, cell.background);
        break;
    case CELL_VALUE_GRADIENT:
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        // The white base keeps a translucent range colour from mixing with what was drawn there
        // before.
        fillFlat(g, wide, kWhite);
        fillVertical(g, wide, cell.background, LightenColor(145, cell.background));
        break;
    case CELL_VALUE:
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        fillFlat(g, wide, kWhite);
        fillFlat(g, wide, cell.background);
        break;
    case CELL_LEVEL: {
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        const Color level = levelColour(cell.index);
        fillVertical(g, wide, level, LightenColor(145, level));
        break;
    }
    // Spacers and row headers get no fill.
    default:
        return;
    }
    g->SetSmoothingMode(SmoothingModeNone);
}

void drawBorder(Graphics* g, const CKVRChartTableCell& cell, const RectF& r) {
    Pen border(cell.borderColor, 1.0f);
    g->DrawRectangle(&border, r);
    Pen inner(kWhite, 1.0f);
    // A white line just inside the border sets it off from the fill. The thick edges come last so
    // that they lie over both lines.
    g->DrawRectangle(&inner, reduced(r, 1.0f));
    Pen thick(cell.borderColor, 3.0f);
    table_layout::DrawThickEdges(g, cell, r, thick);
}

void drawScale(Graphics* g, const CKVRChartTableCell& cell, const RectF& cellRect,
               const StringFormat& centred) {
    const RectF r = reduced(cellRect, 0.5f);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The bar takes the middle third of the height, while the marker uses nearly all of it.
    const RectF bar(r.X, r.Y + r.Height / 3.0f, r.Width, r.Height / 3.0f);
    // Turns the index 1 to 7 into a position 0 to 6. Anything outside is held at the nearer end,
    // so an unset index of -1 is shown as level 1.
    const int level = std::clamp(cell.index - 1, 0, 6);
    const float markerHeight = r.Height - 2.0f;
    LinearGradientBrush gradient(PointF(bar.X, bar.Y), PointF(bar.X + bar.Width, bar.Y), kScaleStops[0],
                                 kScaleStops[6]);
    gradient.SetInterpolationColors(kScaleStops, kScalePositions, 7);
    g->FillRectangle(&gradient, RectF(bar.X, bar.Y, bar.Width - 1.0f, bar.Height - 1.0f));
    const float step = bar.Width / 7.0f;
    // For a bar 140 wide a step is 20, so index 3 gives position 2 and a marker starting 40 from
    // the left.
    const RectF marker(bar.X + static_cast<float>(level) * step, r.Y + 1.0f, step, markerHeight);
    SolidBrush markerFill(kScaleStops[level]);
    g->FillEllipse(&markerFill, marker);
    // The font size below is derived from this height and has to be positive.
    if (markerHeight <= 0.0f)
        return;
    // White text goes on the green and red markers, black on the three yellow ones.
    const bool whiteText = level <= 1 || level >= 5;
    SolidBrush text(whiteText ? kWhite : Color(255, 0, 0, 0));
    Font font(kFontFace, markerHeight * 0.7f, FontStyleBold, UnitPoint);
    const RectF textBox(marker.X + 0.5f, marker.Y + 1.0f, marker.Width, marker.Height);
    g->DrawString(platform::format::Sprintf(QStringLiteral("%d"), level + 1), -1, &font, textBox, &centred,
                  &text);
}

void drawText(Graphics* g, const CKVRChartTableCell& cell, const RectF& r, float fontSize,
              const StringFormat& centred) {
    const QString text = table_layout::DisplayText(cell);
    float size = fontSize;
    if (cell.autofit) {
        // Autofit ignores the table's font size and takes a share of the cell height that depends
        // on its shape and the text length.
        size = r.Height * table_layout::AutofitFactor(r.Width, r.Height, text.size());
        g->SetSmoothingMode(SmoothingModeAntiAlias);
    }
    if (size <= 0.0f)
        return;
    Font font(kFontFace, size, cell.fontStyle, UnitPoint);
    // Drawn first and one pixel to the lower right, so that the text itself covers it.
    if (cell.shadow) {
        SolidBrush shadow(cell.shadowColor);
        g->DrawString(text, -1, &font, RectF(r.X + 1.0f, r.Y + 1.0f, r.Width, r.Height), &centred, &shadow);
    }
    SolidBrush brush(cell.textColor);
    g->DrawString(text, -1, &font, r, &centred, &brush);
}

void drawPicture(Graphics* g, const CKVRChartTableCell& cell, const RectF& r) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The margin of 2 keeps the picture off the border and its white inner line.
    const RectF box = reduced(r, 2.0f);
    if (cell.stretch == 0)
        DrawImageFitted(g, cell.image.get(), box.X, box.Y, box.Width, box.Height, FALSE, FALSE, FALSE);
    else
        g->DrawImage(cell.image.get(), box.X, box.Y, box.Width, box.Height);
}

// Shrinks the caller's box when there are overlays, and the ring is then sized from the smaller
// box: a cell 100 wide gives a ring of 19.2 instead of 20.
void drawOverlays(Graphics* g, const CKVRChartTableCell& cell, RectF* r) {
    if (cell.overlayFlag == 0 || !cell.overlays)
        return;
    *r = reduced(*r, 2.0f);
    // All pictures fill the same box, so later ones lie over earlier ones; a resource that yields
    // no picture is skipped.
    for (int i = 0; i < kOverlayCount; ++i) {
        std::unique_ptr<Bitmap> picture(LoadPngResource(cell.overlays[i]));
        if (picture)
            g->DrawImage(picture.get(), r->X, r->Y, r->Width, r->Height);
    }
}

// The upper limits are included: 14 is still red, 15 to 34 orange, 35 to 59 yellow, 60 to 100
// green. Outside 0 to 100 the ring stays unfilled.
std::optional<Color> ringFill(int index) {
    if (index < 0 || index > 100)
        return std::nullopt;
    if (index <= 14)
        return Color(156, 255, 0, 0);
    if (index <= 34)
        return Color(156, 255, 100, 0);
    if (index <= 59)
        return Color(156, 255, 255, 0);
    return Color(156, 0, 255, 0);
}

void drawRing(Graphics* g, const CKVRChartTableCell& cell, const RectF& r, const StringFormat& centred) {
    if (cell.ring != 1)
        return;
    // Side and offsets all come from the width, which keeps the ring round in a cell of any shape:
    // a width of 200 gives a side of 40, placed 10 in from the left and top.
    const float side = 0.2f * r.Width;
    const RectF circle(r.X + 0.05f * r.Width, r.Y + 0.05f * r.Width, side, side);
    if (const auto fill = ringFill(cell.index)) {
        SolidBrush brush(*fill);
        g->FillEllipse(&brush, circle);
    }
    Pen outline(Color(255, 0, 0, 0), 3.0f);
    g->DrawArc(&outline, circle, 0.0f, 360.0f);
    Font font(kFontFace, 10.0f, FontStyleBold, UnitPoint);
    SolidBrush text(cell.textColor);
    g->DrawString(platform::format::Sprintf(QStringLiteral("%.0d%%"), cell.index), -1, &font, circle,
                  &centred, &text);
}

} // namespace

void CKVRChartTable::updateTooltip(const Cell& cell, const RectF& r) {
    if (cell.tooltipText.isEmpty() || !m_tooltip.IsCreated())
        return;
    const CRect tool(static_cast<int>(r.X), static_cast<int>(r.Y), static_cast<int>(r.X + r.Width),
                     static_cast<int>(r.Y + r.Height));
    const auto id = static_cast<UINT_PTR>(cell.tooltipId);
    // The first paint registers the tools and later paints only move them. The move finds a tool
    // by its id, so cells with tooltips need ids of their own.
    if (m_toolsPending)
        m_tooltip.AddTool(this, cell.tooltipText, &tool, id);
    else
        m_tooltip.SetToolRect(this, id, &tool);
}

void CKVRChartTable::paintCell(Graphics* g, const Cell& cell, const RectF& r) {
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    updateTooltip(cell, r);
    fillCell(g, cell, r, m_bandColors);
    // A spacer may still have a tooltip, but gets no border, content, overlays or ring.
    if (cell.kind == CELL_EMPTY) {
        g->SetSmoothingMode(SmoothingModeNone);
        return;
    }
    drawBorder(g, cell, r);
    // A scale takes precedence over a picture, and a picture over the text.
    if (cell.kind == CELL_SCALE)
        drawScale(g, cell, r, centred);
    else if (cell.image)
        drawPicture(g, cell, r);
    else
        drawText(g, cell, r, m_fontSize, centred);
    // A copy, because drawOverlays may shrink it for the ring.
    RectF ringBox = r;
    drawOverlays(g, cell, &ringBox);
    drawRing(g, cell, ringBox, centred);
    // The content drawing may have left smoothing on, which would blur the next cell's border.
    g->SetSmoothingMode(SmoothingModeNone);
}

void CKVRChartTable::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeNone);
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    {
        // Held for the whole walk, so that the cells cannot be changed or moved while they are
        // painted.
        std::lock_guard<std::recursive_mutex> guard(m_tableLock);
        table_layout::WalkCells(m_cells, m_rowCount, static_cast<float>(m_marginLeft),
                                static_cast<float>(m_marginTop), static_cast<float>(plot.Width()),
                                static_cast<float>(plot.Height()),
                                [this, g](const Cell& cell, const RectF& r) { paintCell(g, cell, r); });
    }
    // Cleared only after the complete walk, so that all cells of the first paint register their
    // tooltips; a call without graphics returns earlier and leaves it set.
    m_toolsPending = false;
    // The whole plot is reported as changed, added to what the caller's rectangle already covers.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}
