/*
 * Builds records with contents chosen by a test and works out where on a chart's picture a test
 * should look. The record helper copies the normal fixture record, has its side files made and
 * then replaces some of them. The geometry helpers repeat the placement of discs and of the human
 * outline, so that expected points can be compared with drawn pixels. The pixel helpers then judge
 * colours at or around such points.
 */
#include "tests/app/charts/IndexChartBench.h"

#include "app/charts/HumanOutline.h"

#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace indexbench {

namespace {

void overwrite(const std::string& path, const void* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

} // namespace

std::string RecordWithSummary(kvrtest::FixtureRecords& records, const std::string& stamp,
                              const KVR_SUMMARY& summary, const std::vector<int>& rr) {
    const std::filesystem::path source = records.normal();
    const std::filesystem::path copy = source.parent_path() / (stamp + source.extension().string());
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    const std::string path = copy.generic_string();
    // The side files must exist before the overwriting below, so that the test's own bytes are the
    // ones that stay on disk.
    EXPECT_TRUE(EnsureRecordSideFiles(path, true));
    overwrite(ReplaceRecordExtension(path, kSummarySuffix), &summary, sizeof summary);
    if (!rr.empty())
        overwrite(ReplaceRecordExtension(path, kCleanRRSuffix), rr.data(), rr.size() * sizeof(int));
    return path;
}

QPoint RimPoint(double cx, double centreY, double r, double index, double radiusShare) {
    // The index counts degrees, and the added half turn puts 0 at the left end. The factor 0.5
    // flattens the circle to an ellipse: with centre (100, 50) and r 40 at full share, index 0
    // gives (60, 50), 90 gives (100, 30) and 180 gives (140, 50).
    const double t = index * std::numbers::pi / 180 + std::numbers::pi;
    return QPoint(static_cast<int>(std::lround(cx + radiusShare * r * std::cos(t))),
                  static_cast<int>(std::lround(centreY + 0.5 * radiusShare * r * std::sin(t))));
}

CRect PlotOf(const CKVRChart& chart) {
    CRect plot;
    chart.GetPlotRect(&plot);
    return plot;
}

QPointF OutlinePointIn(const Gdiplus::RectF& box, float x, float y, float heightShare) {
    const OutlineBounds b = HumanOutlineBounds();
    // The scale comes from the height alone, so a narrow box gets a figure wider than itself and
    // ox moves left of the box. At height 500 and share 0.8 the figure is about 245.5 wide; in a
    // box 200 wide it starts about 22.8 before the left edge.
    const float k = heightShare * box.Height / (b.maxY - b.minY);
    const float ox = box.X + (box.Width - (b.maxX - b.minX) * k) / 2;
    return QPointF((x - b.minX) * k + ox, box.Y + 0.1f * box.Height + (y - b.minY) * k);
}

Gdiplus::RectF BoxOf(const CRect& plot) {
    return Gdiplus::RectF(static_cast<float>(plot.left), static_cast<float>(plot.top),
                          static_cast<float>(plot.Width()), static_cast<float>(plot.Height()));
}

bool ShowsTiles(const QImage& canvas, const CRect& plot) {
    return kvrtest::Near(kvrtest::RgbAt(canvas, plot.left + 13, plot.top + 13), kTileFill);
}

int CountNear(const QImage& image, const QRect& area, const kvrtest::Rgb& colour, int tolerance) {
    int count = 0;
    // QRect's bottom and right are the last pixels inside, hence the <=. An empty area counts 0.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += kvrtest::Near(kvrtest::RgbAt(image, x, y), colour, tolerance) ? 1 : 0;
    return count;
}

} // namespace indexbench
