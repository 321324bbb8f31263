// The chart pictures by id with their sizes, grouped as the charts use them.
#pragma once

#include <QList>
#include <QString>

struct ChartPicture {
    unsigned id;
    int width;
    int height;
};

struct ChartPictureGroup {
    QString name;
    QList<ChartPicture> pictures;
};

// Consecutive ids first, first + 1, ... of one size.
QList<ChartPicture> PictureRun(unsigned first, int count, int width, int height);

// The index and gauge charts' PNG pictures (the meter faces are bitmaps).
QList<ChartPictureGroup> IndexChartPictures();
// The body and energy charts' pictures.
QList<ChartPictureGroup> BodyChartPictures();

// Vertebrae level pictures: region r (0..6) of the seven-region chart and
// section m (0..4) of the five-section chart, at level 1..5.
unsigned RegionPicture(int region, int level);
unsigned SectionPicture(int section, int level);

constexpr unsigned kSpineOutline = 1894;
constexpr unsigned kSpineLegend = 1852;
constexpr unsigned kFirstBead = 224;
constexpr unsigned kFirstRunnerFrame = 324;
constexpr int kRunnerFrames = 12;
