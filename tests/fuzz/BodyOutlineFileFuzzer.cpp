// The body outline files and the three loaders: the four files of one
// gender (body, aura base, aura directions, chakra figure) and the drawing
// box come from the input. Whatever they hold, the aura set is all three
// contours or none, with as many directions as base points, and every
// contour handed out has at least three finite points.
#include "app/charts/KVRBodyOutlineFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

bool IsPlaced(const OutlinePoints& points) {
    if (points.size() < kMinOutlinePoints)
        return false;
    for (const Gdiplus::PointF& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

// Four little-endian floats x, y, w, h; missing bytes are 0.
Gdiplus::RectF BoxOf(kvrfuzz::Bytes bytes) {
    float v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4 && i * 4 + b < bytes.size(); ++b)
            bits |= std::uint32_t(bytes[i * 4 + b]) << (8 * b);
        v[i] = std::bit_cast<float>(bits);
    }
    return Gdiplus::RectF(v[0], v[1], v[2], v[3]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvrfuzz::Sections input({data, size});
    const bool male = input.Byte() & 1;
    const std::filesystem::path folder = kvrfuzz::FreshScratch() / "program";
    const QString programFolder = QString::fromStdString(folder.string());
    for (const BodyOutlineRole role : {BodyOutlineRole::Body, BodyOutlineRole::AuraBase,
                                       BodyOutlineRole::AuraDirections, BodyOutlineRole::Chakra}) {
        const QString path = KVRBodyOutlineFile::FilePath(programFolder, role, male);
        const kvrfuzz::Bytes bytes = input.Next();
        kvrfuzz::WriteFile(path.toStdString(), bytes);
        const auto points = KVRBodyOutlineFile::Read(path);
        if (!points || points->size() != bytes.size() / KVRBodyOutlineFile::kPointSize)
            kvrfuzz::Fail("a file's points are not its size in whole points");
    }
    const Gdiplus::RectF box = BoxOf(input.Next());

    const AuraOutlineSet set = KVRBodyOutlineFile::LoadAuraSet(box, male, programFolder);
    if (set.IsLoaded()) {
        if (!IsPlaced(set.body) || !IsPlaced(set.auraBase) || !IsPlaced(set.auraDirections) ||
            set.auraBase.size() != set.auraDirections.size())
            kvrfuzz::Fail("an aura set with a contour that cannot be drawn");
    } else if (!set.auraBase.empty() || !set.auraDirections.empty()) {
        kvrfuzz::Fail("part of an aura set");
    }
    if (const auto chakra = KVRBodyOutlineFile::LoadChakra(box, male, programFolder)) {
        const Gdiplus::RectF& b = chakra->bounds;
        if (!IsPlaced(chakra->points) || !std::isfinite(b.X) || !std::isfinite(b.Y) ||
            !std::isfinite(b.Width) || !std::isfinite(b.Height))
            kvrfuzz::Fail("a chakra figure that cannot be drawn");
    }
    const OutlinePoints body = KVRBodyOutlineFile::LoadBody(box, male, programFolder);
    if (!body.empty() && !IsPlaced(body))
        kvrfuzz::Fail("a body that cannot be drawn");
    return 0;
}
