// The aura base around a body contour: the body grown by a distance, with
// every concave part (under the arms, between the legs, beside the neck)
// rounded to at least a radius. Points moved outwards along its normals by
// less than that radius then form a contour that never crosses itself.
#pragma once

#include "tools/outlinegen/Contour.h"

struct EnvelopeShape {
    double distance = 0.0;       // how far outside the body on its convex parts
    double roundingRadius = 0.0; // the smallest radius of a concave part
    double cellSize = 1.0;       // the raster the shape is worked out on
};

// The envelope as a closed polyline, found along rays from the centre of the
// body's bounding box (outermost crossing on each), starting straight above
// the centre and running clockwise on the screen.
Contour AuraEnvelope(const Contour& body, const EnvelopeShape& shape, std::size_t rays);
