// What the index chart tests share: records whose summary and clean RR
// series the test writes itself (copies of the bench's normal record with
// their side files overwritten), the rim points of the three-dimensional
// discs as the charts compute them, and a look for cream tiles.
#pragma once

#include "KVRSDK/Numkit/RecordStructs.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <string>
#include <vector>

namespace indexbench {

inline constexpr kvrtest::Rgb kTileFill{254, 250, 237};

// A copy of the bench's normal record under a new time stamp in the same
// patient folder, its side files built, then its summary replaced and,
// when `rr` is not empty, its clean RR series too.
std::string RecordWithSummary(kvrtest::FixtureRecords& records, const std::string& stamp,
                              const KVR_SUMMARY& summary, const std::vector<int>& rr = {});

// The point of a disc's layer at rim point `index` (0 = left end, clockwise)
// and a share of the radius: the layer's centre is (cx, centreY).
QPoint RimPoint(double cx, double centreY, double r, double index, double radiusShare);

// The page's set-up calls that every index chart gets, with texts of our
// own (the tests load no language file).
template <typename Chart> void IndexPageSetup(Chart& c, int frameStyle, const QString& caption) {
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetColor(Gdiplus::Color(255, 200, 0, 0));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(caption, FALSE);
    c.SetGridColors(Gdiplus::Color(210, 200, 170), Gdiplus::Color(235, 228, 210));
    c.SetFrameStyle(frameStyle);
}

CRect PlotOf(const CKVRChart& chart);

// Where a point of the human outline table lands when the figure is
// `heightShare` of the box's height high, 0.1 of it below the box's top and
// centred horizontally.
QPointF OutlinePointIn(const Gdiplus::RectF& box, float x, float y, float heightShare);
Gdiplus::RectF BoxOf(const CRect& plot);

// Whether the plot's first tile shows the cream fill at its top-left inset.
bool ShowsTiles(const QImage& canvas, const CRect& plot);

// Pixels of `image` inside `area` whose colour is near `colour`.
int CountNear(const QImage& image, const QRect& area, const kvrtest::Rgb& colour, int tolerance = 6);

} // namespace indexbench
