// The meridian chart's clock colours: fixed ones, or under frame style 1 a
// palette of the border colour and the text colour.
#include "app/charts/KVRChartMeridians2.h"

#include "KVRSDK/ColorMath.h"

using namespace Gdiplus;

namespace {

// Builds the colour set for the clock view. ClockLook chooses between two builders: under frame
// style 1 borderLook derives everything from the focus colour and the text colour, otherwise
// standardLook gives fixed colours. Four-number colours begin with the alpha, three-number ones
// are opaque.
MeridianClockLook standardLook() {
    const Color faint(198, 255, 255, 255);
    MeridianClockLook look{};
    look.band = Color(128, 255, 255, 255);
    look.dashed = faint;
    // The spokes run from alpha 10 at the outer end to alpha 198 at the inner one, so they fade
    // outwards.
    look.gradientSpokes = true;
    look.spokeOuter = Color(10, 255, 255, 255);
    look.spokeInner = faint;
    look.recordLabel = Color(255, 255, 255);
    look.otherLabel = Color(0, 255, 255);
    look.innerCircle = faint;
    look.outerCircle = Color(64, 255, 255, 255);
    look.hand = faint;
    look.centreName = Color(255, 255, 255);
    look.partBWide = Color(0, 128, 128);
    look.partBNarrow = Color(0, 255, 255);
    look.partAWide = Color(128, 0, 0);
    look.partANarrow = Color(255, 100, 100);
    look.aTop = Color(255, 32, 0);
    look.aLitUpper = Color(255, 87, 87);
    look.aLitLower = Color(255, 32, 0);
    look.aUnlit = Color(255, 191, 191);
    look.bTop = Color(64, 255, 255);
    look.bLit = Color(168, 0, 255, 255);
    look.bUnlit = Color(64, 0, 255, 255);
    look.baseLine = Color(224, 224, 0);
    look.barLabel = Color(255, 0, 255, 255);
    return look;
}

MeridianClockLook borderLook(const Color& border, const Color& text) {
    // With one hue for both parts, only the strength tells them apart: part A takes alpha 255,
    // part B 100, and unlit areas 50.
    const Color b50 = SetColorAlpha(50, border);
    const Color b100 = SetColorAlpha(100, border);
    const Color b255 = SetColorAlpha(255, border);
    MeridianClockLook look{};
    look.band = b50;
    look.dashed = border;
    // Both spoke ends get the same text colour, so there is no gradient to draw.
    look.gradientSpokes = false;
    look.spokeOuter = text;
    look.spokeInner = text;
    look.recordLabel = text;
    look.otherLabel = border;
    look.innerCircle = b50;
    look.outerCircle = b50;
    look.hand = b50;
    look.centreName = text;
    look.partBWide = b100;
    look.partBNarrow = b100;
    look.partAWide = b255;
    look.partANarrow = b255;
    look.aTop = b255;
    look.aLitUpper = b255;
    look.aLitLower = b255;
    look.aUnlit = b50;
    look.bTop = b100;
    look.bLit = b100;
    look.bUnlit = b50;
    look.baseLine = border;
    look.barLabel = text;
    return look;
}

} // namespace

MeridianClockLook CKVRChartMeridians2::ClockLook() const {
    return m_frameStyle == 1 ? borderLook(m_focusColor, m_textColour) : standardLook();
}
