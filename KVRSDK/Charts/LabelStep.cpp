/*
 * Chooses label steps by comparing the pixels that a grid or label unit takes on screen with
 * multiples of the font size.
 */
#include "KVRSDK/Charts/LabelStep.h"

namespace {

float adaptLabelStep(const LabelStepInput& in, float fontsPerUnit) {
    const float pixelsPerUnit = in.plotPixels / (in.to - in.from + 1.0f) * in.unit;
    // A step already finer than the major one is kept; only a step at or above it is replaced by
    // the fine unit.
    if (pixelsPerUnit > fontsPerUnit * in.fontSize)
        return in.labelStep >= in.majorStep ? in.unit : in.labelStep;
    return in.majorStep > in.labelStep ? in.majorStep : in.labelStep;
}

} // namespace

float AdaptXLabelStep(const LabelStepInput& in) {
    return adaptLabelStep(in, 4.0f);
}

float AdaptYLabelStep(const LabelStepInput& in) {
    return adaptLabelStep(in, 2.0f);
}

float ThreeLevelXLabelStep(const LabelStepInput& in) {
    const float span = in.to - in.from + 1.0f;
    const float unitPixels = in.plotPixels / span;
    if (unitPixels * in.unit > 5.0f * in.fontSize)
        return in.unit;
    const float majorPixels = unitPixels * in.majorStep;
    if (majorPixels > 4.0f * in.fontSize)
        return in.majorStep;
    // A plot without width (or a range without units) keeps a label per
    // major step rather than dividing by nothing.
    if (!(majorPixels > 0.0f))
        return in.majorStep;
    // Major steps 10 pixels wide with font size 8 give 32 / 10, cut to 3, plus 1: a label every 4
    // major steps, 40 pixels apart.
    return in.majorStep * (static_cast<float>(static_cast<int>(4.0f * in.fontSize / majorPixels)) + 1.0f);
}
