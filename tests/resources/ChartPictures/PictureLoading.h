// Chart pictures loaded as the charts load them, as Qt images for checking.
#pragma once

#include <QImage>

// LoadPngResource's picture as ARGB32 (not premultiplied); null when it
// does not load.
QImage LoadChartPicture(unsigned id);

// The alpha mask of a picture: true where its alpha is at least `threshold`.
QImage OpaqueMask(const QImage& picture, int threshold);
