// A contact sheet of pictures for people to look at: labelled rows of
// pictures at a scale, on a ground.
#pragma once

#include <QBrush>
#include <QImage>
#include <QList>
#include <QString>

class ContactSheet {
public:
    enum class Ground { Cream, White, DarkBlue };

    explicit ContactSheet(Ground ground);

    void AddRow(const QString& label, const QList<QImage>& pictures, double scale);
    // Writes the sheet as PNG; false when it cannot be written.
    bool Save(const QString& path) const;

private:
    struct Row {
        QString label;
        QList<QImage> pictures;
        double scale;
    };

    QImage Render() const;

    Ground m_ground;
    QList<Row> m_rows;
};
