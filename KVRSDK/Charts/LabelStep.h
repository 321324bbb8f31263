// The adaptive tick-label step of a zoomable axis: a label every unit once a
// unit is wide enough on screen for its label, else back to a label every
// major grid step.
#pragma once

struct LabelStepInput {
    float plotPixels; // plot width (height) in pixels: client less the margins
    float from, to;   // the visible range, both ends inclusive
    float unit;       // units of one fine label step
    float fontSize;   // the label font size in pixels
    float labelStep;  // the current label step
    float majorStep;  // the major grid step
};

// X axis: fine labels once a unit is wider than 4 label font sizes.
float AdaptXLabelStep(const LabelStepInput& in);
// Y axis: fine labels once a unit is taller than 2 label font sizes.
float AdaptYLabelStep(const LabelStepInput& in);
