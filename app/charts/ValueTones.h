// The value colour sets of the index charts' badges, rings and markers: a
// strong colour (the ring's disc, the marker's ring), a light one (the arc,
// the marker's fill) and the text colour, in red, orange and green.
#pragma once

#include "platform/gfx/Color.h"

enum class Tone { Green, Orange, Red };

struct ValueTones {
    Gdiplus::Color strong, light, text;
};

ValueTones TonesOf(Tone tone);
