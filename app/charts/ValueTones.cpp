/*
 * Looks up the fixed colour triple of a tone; a value outside the enumeration gets the green one
 * too.
 */
#include "app/charts/ValueTones.h"

using namespace Gdiplus;

ValueTones TonesOf(Tone tone) {
    switch (tone) {
    case Tone::Red:
        return {Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62)};
    case Tone::Orange:
        return {Color(246, 164, 0), Color(255, 200, 0), Color(200, 100, 0)};
    case Tone::Green:
        break;
    }
    return {Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68)};
}
