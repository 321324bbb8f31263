/*
 * Stores labelled rows of pictures and paints them all onto one image when the sheet is saved.
 * AddRow only collects; Save has Render go through the rows twice, first to measure the sheet and
 * then to draw. Both passes use the same rounding, gaps and label height, so a change to one has
 * to be made in the other or pictures fall outside the sheet.
 */
#include "ContactSheet.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 12, kGap = 10, kLabelHeight = 18;

} // namespace

ContactSheet::ContactSheet(Ground ground) : m_ground(ground) {}

void ContactSheet::AddRow(const QString& label, const QList<QImage>& pictures, double scale) {
    m_rows.append({label, pictures, scale});
}

QImage ContactSheet::Render() const {
    int width = 400, height = kMargin;
    // Measuring pass. Two 60x80 pictures at scale 2 need 12 + 130 + 130 + 12 = 284 pixels, so the
    // minimum width of 400 stays; the height becomes 12 + 18 + 160 + 10 + 12 = 212.
    for (const Row& row : m_rows) {
        int rowWidth = kMargin, rowHeight = 0;
        for (const QImage& picture : row.pictures) {
            rowWidth += qRound(picture.width() * row.scale) + kGap;
            rowHeight = std::max(rowHeight, qRound(picture.height() * row.scale));
        }
        width = std::max(width, rowWidth + kMargin);
        height += kLabelHeight + rowHeight + kGap;
    }
    QImage sheet(width, height + kMargin, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    // A new QImage holds uninitialised pixels, so the ground must cover the whole sheet before
    // anything else is drawn.
    if (m_ground == Ground::DarkBlue) {
        QLinearGradient gradient(0, 0, 0, sheet.height());
        gradient.setColorAt(0, QColor(0, 64, 96));
        gradient.setColorAt(1, QColor(0, 128, 192));
        painter.fillRect(sheet.rect(), gradient);
    } else {
        painter.fillRect(sheet.rect(), m_ground == Ground::Cream ? QColor(252, 240, 201) : QColor(Qt::white));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(m_ground == Ground::DarkBlue ? QColor(Qt::white) : QColor(60, 60, 60));
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(12);
    painter.setFont(font);
    int y = kMargin;
    for (const Row& row : m_rows) {
        // The point given to drawText is the text's baseline, here 13 pixels down in the 18-pixel
        // label band.
        painter.drawText(QPoint(kMargin, y + 13), row.label);
        y += kLabelHeight;
        int x = kMargin, rowHeight = 0;
        for (const QImage& picture : row.pictures) {
            const QSize size(qRound(picture.width() * row.scale), qRound(picture.height() * row.scale));
            painter.drawImage(QRect(QPoint(x, y), size), picture);
            x += size.width() + kGap;
            rowHeight = std::max(rowHeight, size.height());
        }
        y += rowHeight + kGap;
    }
    painter.end();
    return sheet;
}

bool ContactSheet::Save(const QString& path) const {
    return Render().save(path, "PNG");
}
