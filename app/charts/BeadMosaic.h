// The bead mosaic of the matrix chart and its report painter: the 18 bead
// pictures (one per window level, PNG resources 224 to 241), the walk that
// places 367 beads in 18 rows of 21 columns with even columns half a bead
// lower, and the painter that draws every bead over a grey frame bead.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kMosaicRows = 18;
inline constexpr int kMosaicColumns = 21;
// 17 full rows and the last row's ten odd columns.
inline constexpr int kMosaicBeads = 367;

class BeadImages {
public:
    static constexpr unsigned kFirstPicture = 224;
    // The size the mosaic is laid out for when bead 0 is missing.
    static constexpr float kNominalWidth = 18.0f;
    static constexpr float kNominalHeight = 16.0f;

    void Load();
    void Clear();
    // Null for a bead that did not load.
    Gdiplus::Bitmap* at(int level) const;
    // The size of bead 0, or the nominal size without it.
    float width() const;
    float height() const;

private:
    std::array<std::unique_ptr<Gdiplus::Bitmap>, 18> m_beads;
};

// Bead size and overlap in the target's units; every length is the picture's
// pixels times the scale.
struct BeadMosaicGeometry {
    float beadWidth = 0.0f;
    float beadHeight = 0.0f;
    float overlap = 0.0f;

    static BeadMosaicGeometry For(const BeadImages& images, float scale);
    float width() const { return (beadWidth - overlap) * kMosaicColumns + overlap; }
    float height() const { return kMosaicRows * beadHeight; }
};

// The top-left corners of the 367 beads in walk order, for a mosaic whose
// top-left corner is (x0, y0).
std::vector<Gdiplus::PointF> BeadWalk(const BeadMosaicGeometry& geometry, float x0, float y0);

// The frames (bead 0 grown by `frameBorder` on every side) at every walk
// position, then the bead of window i's level at position i.
void DrawBeadMosaic(Gdiplus::Graphics* g, const BeadImages& images, const BeadMosaicGeometry& geometry,
                    float x0, float y0, float frameBorder, const std::uint8_t* levels);
