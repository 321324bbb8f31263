// The dosha chart's glass orb, drawn into any square of a document: the
// single orbs and the information emblems share it.
#pragma once

#include "Svg.h"

namespace pictures {

enum class OrbMember { Space, Air, Earth, Fire, Water, Vata, Pitta, Kapha };

// The orb of the member centred on (cx, cy) with radius r.
QString Orb(SvgDocument& doc, double cx, double cy, double r, OrbMember member);

} // namespace pictures
