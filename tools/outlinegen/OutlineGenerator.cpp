// Makes the body outline files of the program folder's Gfx folder from the
// drawings in resources/Gfx: each drawing is the right half of a figure
// symmetric about x = 0 as control points, which become one smooth closed
// contour sampled evenly by arc length. Files are points of two
// little-endian 32-bit floats (x, y downwards).
//
//     kvr_outline_gen body <drawing> <stem>    writes <stem>.bin (the body),
//                                              <stem>_a.bin (aura base) and
//                                              <stem>_n.bin (aura directions)
//     kvr_outline_gen chakra <drawing> <file>  writes the chakra silhouette
#include "tools/outlinegen/AuraEnvelope.h"
#include "tools/outlinegen/Contour.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t kBodyPoints = 640;
constexpr std::size_t kChakraPoints = 600;
// Twice the aura chart's 378 ray levels.
constexpr std::size_t kAuraPoints = 756;
// As shares of the body's height.
constexpr double kAuraBaseDistance = 0.02;
constexpr double kAuraRayReach = 0.15;
// Above the reach, so the rays along the base's normals never cross.
constexpr double kAuraRounding = 0.25;
constexpr double kRasterCell = 0.002;
constexpr std::size_t kEnvelopeRays = 4096;
constexpr int kCurveStepsPerSpan = 48;
// Control points before and after a base point that give its normal.
constexpr std::size_t kNormalSpan = 6;

bool ReadDrawing(const std::string& path, Contour& half) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        Vec2 p;
        if (fields >> p.x >> p.y)
            half.push_back(p);
        else if (line.find_first_not_of(" \t\r") != std::string::npos)
            return false;
    }
    return half.size() >= 3 && half.front().x == 0.0 && half.back().x == 0.0;
}

void AppendLittleEndian(std::string& bytes, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(char((bits >> shift) & 0xFF));
}

// Written to a temporary name beside it and renamed into place.
bool WriteOutline(const std::string& path, const Contour& points) {
    std::string bytes;
    for (const Vec2& p : points) {
        AppendLittleEndian(bytes, float(p.x));
        AppendLittleEndian(bytes, float(p.y));
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), std::streamsize(bytes.size())))
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool WriteBodySet(const Contour& curve, const std::string& stem) {
    const Bounds bounds = BoundsOf(curve);
    const double height = bounds.max.y - bounds.min.y;
    const EnvelopeShape shape{kAuraBaseDistance * height, kAuraRounding * height, kRasterCell * height};
    const Contour base = ResampleByArcLength(AuraEnvelope(curve, shape, kEnvelopeRays), kAuraPoints);
    const Contour normals = OutwardNormals(base, kNormalSpan);
    Contour directions;
    for (std::size_t i = 0; i < base.size(); ++i)
        directions.push_back(base[i] + normals[i] * (kAuraRayReach * height));
    return WriteOutline(stem + ".bin", ResampleByArcLength(curve, kBodyPoints)) &&
           WriteOutline(stem + "_a.bin", base) && WriteOutline(stem + "_n.bin", directions);
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "body" && kind != "chakra") {
        std::fprintf(stderr, "usage: %s body <drawing> <stem> | chakra <drawing> <file>\n", argv[0]);
        return 2;
    }
    Contour half;
    if (!ReadDrawing(argv[2], half)) {
        std::fprintf(stderr, "%s: not a drawing of at least three points 'x y' from x = 0 to x = 0\n",
                     argv[2]);
        return 1;
    }
    const Contour curve = SmoothClosedCurve(MirrorHalf(half), kCurveStepsPerSpan);
    const bool written = kind == "body" ? WriteBodySet(curve, argv[3])
                                        : WriteOutline(argv[3], ResampleByArcLength(curve, kChakraPoints));
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the outline files\n", argv[3]);
        return 1;
    }
    return 0;
}
