#include "KVRSDK/Charts/LabelStep.h"

namespace {

float adaptLabelStep(const LabelStepInput& in, float fontsPerUnit) {
    const float pixelsPerUnit = in.plotPixels / (in.to - in.from + 1.0f) * in.unit;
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
