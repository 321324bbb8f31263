// The picture meter's four dial faces (BITMAP resources, 200 x 140, opaque)
// and the needle and value text that fit them: the faces are drawn from
// these same numbers, so a caller that sets them lines up with the scale.
#pragma once

namespace meter_faces {

// Faces for the value ranges below 0 (no value, grey), below 0.33 (red),
// below 0.66 (yellow) and from 0.66 on (green), in CKVRChartMeter::SetPictures
// order.
constexpr unsigned kNoValueFace = 5001;
constexpr unsigned kLowFace = 5002;
constexpr unsigned kMiddleFace = 5003;
constexpr unsigned kHighFace = 5004;

constexpr int kFaceWidth = 200;
constexpr int kFaceHeight = 140;

// Needle points relative to the face's top-left corner: the tip's height
// (point 1), the height of the line the needle starts from (point 2) and the
// pivot (point 3). The needle runs from the start angle at value 0 (left) to
// the end angle at value 1 (right), degrees counter-clockwise from the right.
constexpr float kNeedleTipX = 100.0f, kNeedleTipY = 24.0f;
constexpr float kNeedleInnerX = 100.0f, kNeedleInnerY = 90.0f;
constexpr float kNeedlePivotX = 100.0f, kNeedlePivotY = 100.0f;
constexpr float kStartAngle = 155.0f;
constexpr float kEndAngle = 25.0f;

// The value text's box relative to the face's top-left corner, below the pivot.
constexpr int kTextBoxX = 50, kTextBoxY = 112, kTextBoxWidth = 100, kTextBoxHeight = 24;

} // namespace meter_faces
