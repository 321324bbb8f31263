// The two records of the index table chart: a cell of the table's flat cell
// sequence (a row is a row-header cell followed by the row's cells) and the
// norm range that value cells and range-text cells point to. A cell owns its
// picture: copying a cell clones the bitmap.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>
#include <list>
#include <memory>
#include <optional>

// Marks a norm-range limit that is not set and a missing table value.
inline constexpr float TABLE_UNSET_VALUE = -2147483648.0f;

enum TableCellKind : int {
    CELL_ROW = 0,            // row header: index = cell count, width = width sum; never painted
    CELL_TEXT = 1,           // header, section title or index name
    CELL_PERCENT = 2,        // a percentage, filled by band
    CELL_FILL = 3,           // text on a flat background
    CELL_EMPTY = 4,          // spacer
    CELL_SCALE = 5,          // seven-step scale with a marker at the level
    CELL_VALUE_GRADIENT = 6, // value in a gradient of its range colour
    CELL_VALUE = 7,          // value on its flat range colour
    CELL_RANGE = 8,          // the text of a norm range
    CELL_LEVEL = 9,          // a level, filled by band with a second palette
};

struct CKVRChartTableRange {
    float lowerCritical = TABLE_UNSET_VALUE;
    float lowerNormal = TABLE_UNSET_VALUE;
    float upperNormal = TABLE_UNSET_VALUE;
    float upperCritical = TABLE_UNSET_VALUE;
    // A printf format for one floating value, such as "%.1f".
    QString format;
    // Kept and copied with the range; nothing shows them.
    QString note1;
    QString note2;
    // Swaps the colours of the low and the high side.
    bool direction = false;
};

// The table's ranges; a position (iterator) stays valid while elements are
// added, so cells keep it as a handle.
using TableRangeList = std::list<CKVRChartTableRange>;
using TableRangeHandle = TableRangeList::const_iterator;

// A bitmap owned by one cell: a copy is a clone, an assignment frees the
// bitmap held before.
class OwnedCellImage {
public:
    OwnedCellImage() = default;
    explicit OwnedCellImage(Gdiplus::Bitmap* adopted) : m_bitmap(adopted) {}
    OwnedCellImage(const OwnedCellImage& other) : m_bitmap(clone(other.m_bitmap.get())) {}
    OwnedCellImage& operator=(const OwnedCellImage& other) {
        if (this != &other)
            m_bitmap.reset(clone(other.m_bitmap.get()));
        return *this;
    }
    OwnedCellImage(OwnedCellImage&&) = default;
    OwnedCellImage& operator=(OwnedCellImage&&) = default;

    Gdiplus::Bitmap* get() const { return m_bitmap.get(); }
    explicit operator bool() const { return m_bitmap != nullptr; }
    // Takes over `adopted` (may be null), freeing the bitmap held before.
    void reset(Gdiplus::Bitmap* adopted = nullptr) { m_bitmap.reset(adopted); }
    // Holds a clone of `image` (none for null).
    void assignCopy(const Gdiplus::Bitmap* image) { m_bitmap.reset(clone(image)); }

private:
    static Gdiplus::Bitmap* clone(const Gdiplus::Bitmap* image);

    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
};

struct CKVRChartTableCell {
    int kind = CELL_ROW;
    // The cell count of a row header; a percentage for kinds 2 and 9 and for
    // the ring; a level 1..7 for kind 5.
    int index = -1;
    QString text;
    // The norm range of a value cell and of its range cell; none when empty.
    std::optional<TableRangeHandle> range;
    Gdiplus::Color background{255, 0, 0, 0};
    Gdiplus::Color textColor{255, 0, 0, 0};
    Gdiplus::Color borderColor{255, 0, 0, 0};
    int fontStyle = 0;
    bool shadow = false;
    Gdiplus::Color shadowColor{255, 0, 0, 0};
    bool autofit = false;
    QString tooltipText;
    int tooltipId = 0;
    float widthWeight = 1.0f;
    float heightWeight = 1.0f;
    bool rightEdge = false;
    bool leftEdge = false;
    bool topEdge = false;
    bool bottomEdge = false;
    OwnedCellImage image;
    // Exactly 1: a percent ring for the index over the cell.
    BYTE ring = 0;
    int overlayFlag = 0;
    // 28 PNG resource ids, owned by the caller.
    const UINT* overlays = nullptr;
    // 0: the image keeps its aspect ratio, centred; otherwise it fills the cell.
    int stretch = 0;
};
