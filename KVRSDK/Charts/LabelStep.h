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

// The three-level X rule of the spectrum curve and wave-band charts, with
// `unit` the X minor grid step: the minor step once it is wider than 5 label
// font sizes, else the major step once that is wider than 4, else as many
// major steps as make 4 font sizes. `labelStep` is not read.
float ThreeLevelXLabelStep(const LabelStepInput& in);
