#include "tools/outlinegen/AuraEnvelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A raster of cells over a rectangle of the plane; cell (i, j) has its
// centre at origin + ((i + 0.5), (j + 0.5)) * cell.
struct Grid {
    Vec2 origin;
    double cell = 1.0;
    int width = 0;
    int height = 0;

    Vec2 Centre(int i, int j) const { return {origin.x + (i + 0.5) * cell, origin.y + (j + 0.5) * cell}; }
    std::size_t Index(int i, int j) const { return std::size_t(j) * std::size_t(width) + std::size_t(i); }
};

using Mask = std::vector<bool>;
using Field = std::vector<double>;

Grid GridAround(const Bounds& body, double margin, double cell) {
    Grid grid;
    grid.origin = {body.min.x - margin, body.min.y - margin};
    grid.cell = cell;
    grid.width = int(std::ceil((body.max.x - body.min.x + 2 * margin) / cell));
    grid.height = int(std::ceil((body.max.y - body.min.y + 2 * margin) / cell));
    return grid;
}

// The cells whose centres lie inside the closed polygon (even-odd rule, row
// by row).
Mask FillPolygon(const Grid& grid, const Contour& polygon) {
    Mask inside(std::size_t(grid.width) * std::size_t(grid.height), false);
    const std::size_t n = polygon.size();
    for (int j = 0; j < grid.height; ++j) {
        const double y = grid.Centre(0, j).y;
        std::vector<double> crossings;
        for (std::size_t k = 0; k < n; ++k) {
            const Vec2 a = polygon[k];
            const Vec2 b = polygon[(k + 1) % n];
            if ((a.y <= y) != (b.y <= y))
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int i = 0; i < grid.width; ++i) {
                const double x = grid.Centre(i, j).x;
                if (x >= crossings[k] && x < crossings[k + 1])
                    inside[grid.Index(i, j)] = true;
            }
    }
    return inside;
}

// Squared distances along one line to the nearest sample of f (Felzenszwalb
// and Huttenlocher's lower envelope of parabolas).
void DistanceAlongLine(const std::vector<double>& f, std::vector<double>& out) {
    const int n = int(f.size());
    std::vector<int> v(std::size_t(n), 0);
    std::vector<double> z(std::size_t(n) + 1, 0.0);
    const auto meet = [&](int q, int p) { return ((f[q] + q * q) - (f[p] + p * p)) / (2.0 * (q - p)); };
    int k = 0;
    z[0] = -HUGE_VAL;
    z[1] = HUGE_VAL;
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = HUGE_VAL;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        out[q] = double(q - v[k]) * double(q - v[k]) + f[v[k]];
    }
}

// Runs the line transform over `lines` lines of `length` samples each, the
// sample k of line l being values[first + l * lineStep + k * sampleStep].
void DistanceAlongLines(Field& values, int lines, int length, std::size_t lineStep, std::size_t sampleStep) {
    std::vector<double> line(static_cast<std::size_t>(length));
    std::vector<double> out(line.size());
    for (int l = 0; l < lines; ++l) {
        for (int k = 0; k < length; ++k)
            line[k] = values[l * lineStep + k * sampleStep];
        DistanceAlongLine(line, out);
        for (int k = 0; k < length; ++k)
            values[l * lineStep + k * sampleStep] = out[k];
    }
}

// The Euclidean distance from every cell centre to the nearest cell of the
// mask, in plane units: the squared distance down the columns, then across
// the rows.
Field DistanceTo(const Grid& grid, const Mask& mask) {
    constexpr double far = 1e20;
    Field squared(mask.size());
    for (std::size_t c = 0; c < mask.size(); ++c)
        squared[c] = mask[c] ? 0.0 : far;
    const std::size_t rowStep = std::size_t(grid.width);
    DistanceAlongLines(squared, grid.width, grid.height, 1, rowStep);
    DistanceAlongLines(squared, grid.height, grid.width, rowStep, 1);
    for (double& d : squared)
        d = std::sqrt(d) * grid.cell;
    return squared;
}

// The field between cell centres (bilinear), 0 outside the raster.
double Sample(const Grid& grid, const Field& field, Vec2 p) {
    const double u = (p.x - grid.origin.x) / grid.cell - 0.5;
    const double v = (p.y - grid.origin.y) / grid.cell - 0.5;
    const int i = int(std::floor(u));
    const int j = int(std::floor(v));
    if (i < 0 || j < 0 || i + 1 >= grid.width || j + 1 >= grid.height)
        return 0.0;
    const double fu = u - i;
    const double fv = v - j;
    const auto at = [&](int a, int b) { return field[grid.Index(a, b)]; };
    return (at(i, j) * (1 - fu) + at(i + 1, j) * fu) * (1 - fv) +
           (at(i, j + 1) * (1 - fu) + at(i + 1, j + 1) * fu) * fv;
}

// The outermost point along the ray where the field reaches the level.
Vec2 OutermostCrossing(const Grid& grid, const Field& field, double level, Vec2 centre, Vec2 direction) {
    const double step = grid.cell / 2.0;
    double outside = grid.cell * (grid.width + grid.height);
    while (outside > 0.0 && Sample(grid, field, centre + direction * (outside - step)) < level)
        outside -= step;
    double inside = outside - step;
    for (int k = 0; k < 40; ++k) {
        const double middle = (inside + outside) / 2.0;
        (Sample(grid, field, centre + direction * middle) >= level ? inside : outside) = middle;
    }
    return centre + direction * inside;
}

} // namespace

Contour AuraEnvelope(const Contour& body, const EnvelopeShape& shape, std::size_t rays) {
    const Bounds bounds = BoundsOf(body);
    const Grid grid =
        GridAround(bounds, shape.distance + shape.roundingRadius + 8 * shape.cellSize, shape.cellSize);
    // Grown by distance + radius, then shrunk by the radius: a closing that
    // rounds the concave parts and leaves the body distance inside.
    const Field fromBody = DistanceTo(grid, FillPolygon(grid, body));
    Mask outsideGrown(fromBody.size());
    for (std::size_t c = 0; c < fromBody.size(); ++c)
        outsideGrown[c] = fromBody[c] > shape.distance + shape.roundingRadius;
    const Field depth = DistanceTo(grid, outsideGrown);

    const Vec2 centre = (bounds.min + bounds.max) * 0.5;
    Contour envelope;
    for (std::size_t k = 0; k < rays; ++k) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * double(k) / double(rays);
        envelope.push_back(
            OutermostCrossing(grid, depth, shape.roundingRadius, centre, {std::cos(angle), std::sin(angle)}));
    }
    return envelope;
}
