// The body outline files of the program folder's Gfx folder: a headerless
// list of points, two little-endian 32-bit floats (x, y downwards) each,
// running along one closed contour. A program folder can be copied or
// tampered with, so a file is read only when it is a regular file of at most
// kMaxFileSize bytes, without blocking, and every outline handed out has
// finite points. The three ways the body charts load them: the aura set, the
// chakra silhouette and one body file.
#pragma once

#include "app/charts/BodyOutlineFit.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

enum class BodyOutlineRole {
    Body,           // the silhouette, filled with the body colour
    AuraBase,       // the contour just outside the body where every aura ray starts
    AuraDirections, // point i on the outward ray through aura-base point i
    Chakra,         // the seated silhouette of the chakra chart
};

// The aura chart's three contours of one gender, placed by one transform:
// all three hold points, or all three are empty.
struct AuraOutlineSet {
    OutlinePoints body;
    OutlinePoints auraBase;
    OutlinePoints auraDirections;

    bool IsLoaded() const { return !body.empty(); }
};

// The chakra silhouette and where its bounding box was placed.
struct ChakraOutline {
    OutlinePoints points;
    Gdiplus::RectF bounds;
};

class KVRBodyOutlineFile {
public:
    static constexpr std::size_t kPointSize = 8;
    // Ours hold under 1,000 points; 524,288 points is far beyond any drawing.
    static constexpr std::int64_t kMaxFileSize = 4 * 1024 * 1024;

    // "/Gfx/Female.bin", "/Gfx/Male_a.bin", ...: only the names depend on
    // the gender.
    static QString FileName(BodyOutlineRole role, bool male);
    static QString FilePath(const QString& programFolder, BodyOutlineRole role, bool male);

    // The points of a file: size / 8 of them (a remainder of 1 to 7 bytes is
    // ignored), or, with a count, exactly that many, those the file lacks at
    // (0, 0) and its extra ones not read. None when the file is missing, not
    // a regular file, larger than kMaxFileSize, or yields fewer bytes than
    // its size; with a count, also when the file holds fewer than
    // kMinOutlinePoints points of its own (it is then no contour to pad).
    static std::optional<OutlinePoints> Read(const QString& path,
                                             std::optional<std::size_t> count = std::nullopt);

    // The body, aura-base and aura-direction files, the directions read with
    // the aura base's count, all three fitted inside the box by the bounding
    // box of the directions. Sends the trace "MakeRgns.sWorkDir = <folder>".
    static AuraOutlineSet LoadAuraSet(const Gdiplus::RectF& box, bool male, const QString& programFolder);
    // The chakra silhouette fitted by height, with its placed bounds; none
    // when the file is missing or cannot be placed.
    static std::optional<ChakraOutline> LoadChakra(const Gdiplus::RectF& box, bool male,
                                                   const QString& programFolder);
    // The body file fitted inside the box by its own bounding box; empty when
    // it is missing or cannot be placed.
    static OutlinePoints LoadBody(const Gdiplus::RectF& box, bool male, const QString& programFolder);
};
