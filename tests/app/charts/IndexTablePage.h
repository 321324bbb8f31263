// The index table as the index-table page builds and fills it: the page's
// margins, caption, buttons and range colours, a header row, six sections of
// 5, 2, 6, 7, 4 and 4 index rows (name, value, norm range) and 28 norm
// ranges and values of a fixture examination. Shared by the table's tests
// and its benchmark.
#pragma once

#include "app/charts/KVRChartTable.h"

#include <QString>
#include <array>
#include <vector>

namespace tablepage {

inline constexpr int kIndexCount = 28;
inline constexpr int kSectionSizes[6] = {5, 2, 6, 7, 4, 4};
inline const Gdiplus::Color kGreen(96, 192, 0);
inline const Gdiplus::Color kRangeColors[5] = {
    Gdiplus::Color(96, 222, 72, 59), Gdiplus::Color(96, 246, 189, 22), Gdiplus::Color(96, 108, 219, 108),
    Gdiplus::Color(96, 246, 189, 22), Gdiplus::Color(96, 222, 72, 59)};

// Range n: four kinds in turn (full rising, only the normal band, falling,
// no limits), each shifted by n so that the texts differ.
inline CKVRChartTableRange RangeOf(int n) {
    CKVRChartTableRange r;
    const float base = 10.0f * static_cast<float>(n);
    r.format = n % 2 == 0 ? QStringLiteral("%.0f") : QStringLiteral("%.1f");
    switch (n % 4) {
    case 0:
        r.lowerCritical = base;
        r.lowerNormal = base + 10;
        r.upperNormal = base + 20;
        r.upperCritical = base + 30;
        break;
    case 1:
        r.lowerNormal = base + 10;
        r.upperNormal = base + 20;
        break;
    case 2:
        r.lowerCritical = base + 30;
        r.lowerNormal = base + 20;
        r.upperNormal = base + 10;
        r.upperCritical = base;
        break;
    default:
        break;
    }
    return r;
}

// The fixture examination's values: each index in turn below, inside and
// above its band, with one value missing.
inline std::vector<float> FixtureValues() {
    std::vector<float> values(kIndexCount);
    const float offsets[3] = {5.0f, 15.0f, 25.0f};
    for (int n = 0; n < kIndexCount; ++n)
        values[static_cast<std::size_t>(n)] = 10.0f * static_cast<float>(n) + offsets[n % 3];
    values[13] = TABLE_UNSET_VALUE;
    return values;
}

struct Templates {
    CKVRChartTableCell header, section, name, value, range;
};

inline CKVRChartTableCell TemplateCell(int kind, Gdiplus::Color background, int fontStyle) {
    CKVRChartTableCell c;
    c.kind = kind;
    c.background = background;
    c.borderColor = kGreen;
    c.fontStyle = fontStyle;
    return c;
}

inline Templates PageTemplates() {
    const Gdiplus::Color white(255, 255, 255);
    Templates t{TemplateCell(CELL_TEXT, kGreen, Gdiplus::FontStyleBold),
                TemplateCell(CELL_TEXT, white, Gdiplus::FontStyleBold),
                TemplateCell(CELL_TEXT, white, Gdiplus::FontStyleRegular),
                TemplateCell(CELL_VALUE, white, Gdiplus::FontStyleBold),
                TemplateCell(CELL_RANGE, white, Gdiplus::FontStyleRegular)};
    t.header.shadow = true;
    t.header.shadowColor = white;
    return t;
}

// The chart's looks as the page sets them after creating it.
inline void SetUpLooks(CKVRChartTable& table) {
    table.SetAccentColor(kGreen);
    table.SetMargins(5, 30, 5, 5);
    table.SetCaption(QStringLiteral("INDEX TABLE"), FALSE);
    table.ShowButtons(TRUE, TRUE, TRUE);
    table.SetFrameStyle(3);
}

// The value table's rows.
inline void BuildValueRows(CKVRChartTable& table) {
    const Gdiplus::Color black(0, 0, 0);
    const Templates t = PageTemplates();
    table.ClearRows();
    table.SetRangeColors(kRangeColors[0], kRangeColors[1], kRangeColors[2], kRangeColors[3], kRangeColors[4]);
    table.ClearPendingCells();
    for (const char* head : {"Index", "Value", "Norm"})
        table.AddCell(t.header, QString::fromLatin1(head), black, 1.0f, 1.0f);
    table.CommitRow();
    int n = 0;
    for (int s = 0; s < 6; ++s) {
        table.ClearPendingCells();
        table.AddCell(t.section, QStringLiteral("Section %1").arg(s + 1), black, 3.0f, 1.0f);
        table.CommitRow();
        for (int i = 0; i < kSectionSizes[s]; ++i, ++n) {
            table.ClearPendingCells();
            table.AddCell(t.name, QStringLiteral("Index %1").arg(n + 1), black, 1.0f, 1.0f);
            table.AddRangeCells(t.value, t.range, RangeOf(n));
            table.CommitRow();
        }
    }
}

} // namespace tablepage
