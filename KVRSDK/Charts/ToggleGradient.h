// The default look of a chart's toggles: a three-stop gradient made from a
// base colour (lightened by 225 and darkened by 33 at the top, lightened by
// 245 and darkened by 8 in the middle and at the bottom).
#pragma once

#include "platform/gfx/Color.h"

class CKVRToggle;

void ApplyToggleGradient(CKVRToggle& toggle, const Gdiplus::Color& base);
