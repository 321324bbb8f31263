// The chart test bench's report page: a white 300-dpi bitmap with a Graphics
// in millimetre page units, as the report composers hand the report painters,
// and a grid of blocks (in millimetres) for the painters to draw into.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QImage>
#include <QString>
#include <memory>

namespace kvrtest {

class ReportPage {
public:
    static constexpr float kDpi = 300.0f;
    static constexpr float kMargin = 10.0f; // mm around the blocks

    // A page of the size in millimetres split into columns × rows blocks.
    ReportPage(float widthMm, float heightMm, int columns, int rows);
    ~ReportPage();

    Gdiplus::Graphics* graphics() { return m_graphics.get(); }
    // Block (column, row), 5 mm apart, in millimetres.
    Gdiplus::RectF block(int column, int row) const;
    // Pixel position of a point in millimetres.
    static int toPixels(float mm) { return static_cast<int>(mm * kDpi / 25.4f); }
    // The page as drawn so far. The Graphics is replaced by a new one (page
    // unit millimetres, nothing else kept).
    QImage image();
    // Red, green and blue at a point in millimetres.
    QRgb pixelAt(float xMm, float yMm);
    void save(const QString& name);

private:
    void openGraphics();

    float m_width;
    float m_height;
    int m_columns;
    int m_rows;
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
    std::unique_ptr<Gdiplus::Graphics> m_graphics;
};

} // namespace kvrtest
