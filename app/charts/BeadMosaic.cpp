/*
 * Loads the bead pictures and paints them as a mosaic. Load must come before
 * BeadMosaicGeometry::For, which takes its sizes from bead 0 and otherwise falls back to the
 * nominal ones. DrawBeadMosaic gets its positions from BeadWalk and pairs position i with
 * levels[i].
 */
#include "app/charts/BeadMosaic.h"

#include "KVRSDK/ImageHelpers.h"

using namespace Gdiplus;

void BeadImages::Load() {
    for (size_t level = 0; level < m_beads.size(); ++level)
        m_beads[level].reset(LoadPngResource(kFirstPicture + static_cast<unsigned>(level)));
}

void BeadImages::Clear() {
    for (auto& bead : m_beads)
        bead.reset();
}

Bitmap* BeadImages::at(int level) const {
    if (level < 0 || level >= static_cast<int>(m_beads.size()))
        return nullptr;
    return m_beads[level].get();
}

float BeadImages::width() const {
    return m_beads[0] ? static_cast<float>(m_beads[0]->GetWidth()) : kNominalWidth;
}

float BeadImages::height() const {
    return m_beads[0] ? static_cast<float>(m_beads[0]->GetHeight()) : kNominalHeight;
}

BeadMosaicGeometry BeadMosaicGeometry::For(const BeadImages& images, float scale) {
    return {images.width() * scale, images.height() * scale, 4.0f * scale};
}

std::vector<PointF> BeadWalk(const BeadMosaicGeometry& geometry, float x0, float y0) {
    std::vector<PointF> walk;
    walk.reserve(kMosaicBeads);
    const float zig = geometry.beadHeight / 4;
    const float step = geometry.beadWidth - geometry.overlap;
    for (int row = 0; row < kMosaicRows; ++row) {
        const bool last = row == kMosaicRows - 1;
        // Each y below includes zig, so an offset of +zig puts even columns half a bead down and
        // -zig puts odd ones at the row's top. For beads of 18 by 16, zig is 4, and columns 0 and
        // 1 of the first row lie at y0 + 8 and y0.
        float offset = last ? -zig : zig;
        // The last row skips the even columns, which would reach half a bead below the mosaic's
        // height.
        for (int column = last ? 1 : 0; column < kMosaicColumns; column += last ? 2 : 1) {
            walk.emplace_back(x0 + column * step, y0 + zig + row * geometry.beadHeight + offset);
            if (!last)
                offset = -offset;
        }
    }
    return walk;
}

// levels must hold 367 entries. All frames are drawn first, since a later one would cover part of
// a neighbouring bead.
void DrawBeadMosaic(Graphics* g, const BeadImages& images, const BeadMosaicGeometry& geometry, float x0,
                    float y0, float frameBorder, const std::uint8_t* levels) {
    if (!g)
        return;
    const std::vector<PointF> walk = BeadWalk(geometry, x0, y0);
    if (Bitmap* frame = images.at(0)) {
        for (const PointF& p : walk)
            g->DrawImage(frame, p.X - frameBorder, p.Y - frameBorder, geometry.beadWidth + 2 * frameBorder,
                         geometry.beadHeight + 2 * frameBorder);
    }
    for (size_t i = 0; i < walk.size(); ++i) {
        if (Bitmap* bead = images.at(levels[i]))
            g->DrawImage(bead, walk[i].X, walk[i].Y, geometry.beadWidth, geometry.beadHeight);
    }
}
