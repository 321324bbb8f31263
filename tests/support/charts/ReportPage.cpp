/*
 * Gives report painters a bitmap page and reads back what they drew. Painting goes through a
 * Graphics bound to the bitmap; image() ends it and opens another, and pixelAt() and save() go
 * through image(). A pointer from graphics() is therefore stale after these calls and must be
 * fetched again.
 */
#include "tests/support/charts/ReportPage.h"

namespace kvrtest {

namespace {
constexpr float kGap = 5.0f;
}

ReportPage::ReportPage(float widthMm, float heightMm, int columns, int rows)
    : m_width(widthMm), m_height(heightMm), m_columns(columns), m_rows(rows) {
    m_bitmap = std::make_unique<Gdiplus::Bitmap>(toPixels(widthMm), toPixels(heightMm), PixelFormat32bppARGB);
    m_bitmap->SetResolution(kDpi, kDpi);
    Gdiplus::Graphics(m_bitmap.get()).Clear(Gdiplus::Color(255, 255, 255));
    openGraphics();
}

void ReportPage::openGraphics() {
    m_graphics = std::make_unique<Gdiplus::Graphics>(m_bitmap.get());
    m_graphics->SetPageUnit(Gdiplus::UnitMillimeter);
}

ReportPage::~ReportPage() = default;

Gdiplus::RectF ReportPage::block(int column, int row) const {
    // On a page 210 mm wide with two columns, w is (210 - 20 - 5) / 2 = 92.5 and column 1 starts
    // at 10 + 97.5 = 107.5.
    const float w = (m_width - 2 * kMargin - (m_columns - 1) * kGap) / m_columns;
    const float h = (m_height - 2 * kMargin - (m_rows - 1) * kGap) / m_rows;
    return Gdiplus::RectF(kMargin + column * (w + kGap), kMargin + row * (h + kGap), w, h);
}

QImage ReportPage::image() {
    // The painting ends before the pixels are read; a new Graphics follows.
    m_graphics.reset();
    QImage copy = m_bitmap->qimage().convertToFormat(QImage::Format_ARGB32);
    openGraphics();
    return copy;
}

QRgb ReportPage::pixelAt(float xMm, float yMm) {
    return image().pixel(toPixels(xMm), toPixels(yMm));
}

void ReportPage::save(const QString& name) {
    image().save(name + QStringLiteral(".png"));
}

} // namespace kvrtest
