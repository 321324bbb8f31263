// The sport-state chart's runner: one jointed figure facing right, posed in
// twelve phases of one stride. Each frame stands the figure's lowest point on
// the picture's bottom edge and its foremost point on the right edge, as the
// painter places the picture's right edge on the value's scale point and its
// bottom on the ground line.
#include "Catalogue.h"
#include "Svg.h"

#include <QList>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pictures {

namespace {

constexpr int kFrames = 12;
constexpr double kWidth = 60, kHeight = 80;
constexpr double kPi = 3.14159265358979323846;

// Segment lengths and stroke widths in figure units.
constexpr double kTorso = 23, kThigh = 19, kShin = 18, kFoot = 6.5, kUpperArm = 11, kForearm = 8;
constexpr double kNeck = 4, kHeadRadius = 6, kLimbWidth = 6, kTorsoWidth = 9.5;
constexpr double kLean = 8; // degrees forward

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// The end of a segment of `length` from `from`, at `angle` degrees from
// straight down, positive towards the front (right).
QPointF Towards(const QPointF& from, double length, double angle) {
    return from + QPointF(length * std::sin(Radians(angle)), length * std::cos(Radians(angle)));
}

struct Limb {
    QList<QPointF> joints;
};

struct Pose {
    Limb farLeg, farArm, torso, nearLeg, nearArm;
    QPointF head;
};

// Leg angles at phase p (0..1) of its own stride: the thigh swings from
// behind to in front, the knee folds most during the swing. The swing leg's
// knee comes forward early, so a knee or a foot is always the foremost point.
Limb Leg(const QPointF& hip, double p) {
    const double thigh = 14 + 50 * std::sin(2 * kPi * (p + 0.15));
    const double fold = 0.5 + 0.5 * std::cos(2 * kPi * (p - 0.93));
    const double knee = 16 + 92 * fold * fold;
    const double shin = thigh - knee;
    const QPointF kneePoint = Towards(hip, kThigh, thigh);
    const QPointF ankle = Towards(kneePoint, kShin, shin);
    return {{hip, kneePoint, ankle, Towards(ankle, kFoot, shin + 78)}};
}

// Arms swing against the leg of the same side, elbows bent forward and
// close to the body.
Limb Arm(const QPointF& shoulder, double p) {
    const double upper = -24 * std::sin(2 * kPi * p);
    const QPointF elbow = Towards(shoulder, kUpperArm, upper);
    return {{shoulder, elbow, Towards(elbow, kForearm, upper + 130)}};
}

Pose PoseAt(int frame) {
    const double p = static_cast<double>(frame) / kFrames;
    const QPointF hip(0, 0);
    const QPointF shoulder = Towards(hip, kTorso, 180 - kLean);
    Pose pose;
    pose.nearLeg = Leg(hip, p);
    pose.farLeg = Leg(hip, p + 0.5);
    pose.nearArm = Arm(shoulder, p);
    pose.farArm = Arm(shoulder, p + 0.5);
    pose.torso = {{hip, shoulder}};
    pose.head = Towards(shoulder, kNeck + kHeadRadius, 180 - kLean * 1.6);
    return pose;
}

struct Bounds {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    void Add(const QPointF& point, double radius) {
        left = std::min(left, point.x() - radius);
        right = std::max(right, point.x() + radius);
        top = std::min(top, point.y() - radius);
        bottom = std::max(bottom, point.y() + radius);
    }
};

Bounds BoundsOf(const Pose& pose) {
    Bounds bounds;
    for (const Limb* limb : {&pose.farLeg, &pose.farArm, &pose.torso, &pose.nearLeg, &pose.nearArm})
        for (const QPointF& joint : limb->joints)
            bounds.Add(joint, (limb == &pose.torso ? kTorsoWidth : kLimbWidth) / 2);
    bounds.Add(pose.head, kHeadRadius);
    return bounds;
}

// One scale for all frames, so the figure keeps its size through the stride.
double CommonScale() {
    double scale = std::numeric_limits<double>::max();
    for (int frame = 0; frame < kFrames; ++frame) {
        const Bounds b = BoundsOf(PoseAt(frame));
        scale = std::min({scale, kWidth / (b.right - b.left), kHeight / (b.bottom - b.top)});
    }
    return scale;
}

QString LimbPath(const Limb& limb, const Rgb& colour, double width) {
    QStringList points;
    for (const QPointF& joint : limb.joints)
        points << Num(joint.x()) + QLatin1Char(',') + Num(joint.y());
    return QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
        .arg(points.join(QLatin1Char(' ')), Hex(colour), Num(width));
}

QString RunnerFrame(int frame) {
    constexpr Rgb kNear = {32, 96, 168};
    constexpr Rgb kFar = {112, 152, 204};
    constexpr Rgb kShirt = {236, 112, 36};
    const Pose pose = PoseAt(frame);
    const Bounds b = BoundsOf(pose);
    const double scale = CommonScale() * 0.995;
    // Right and bottom edges of the figure on the picture's.
    const double dx = kWidth / scale - b.right, dy = kHeight / scale - b.bottom;
    SvgDocument doc(kWidth, kHeight);
    doc.Add(QStringLiteral("<g transform=\"scale(%1) translate(%2,%3)\">").arg(Num(scale), Num(dx), Num(dy)));
    doc.Add(LimbPath(pose.farArm, kFar, kLimbWidth));
    doc.Add(LimbPath(pose.farLeg, kFar, kLimbWidth));
    doc.Add(LimbPath(pose.nearLeg, kNear, kLimbWidth));
    doc.Add(LimbPath(pose.torso, kShirt, kTorsoWidth));
    doc.Add(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>")
                .arg(Num(pose.head.x()), Num(pose.head.y()), Num(kHeadRadius), Hex(kNear)));
    doc.Add(LimbPath(pose.nearArm, kNear, kLimbWidth));
    doc.Add(QStringLiteral("</g>"));
    return doc.Text();
}

} // namespace

void AddRunnerPictures(Catalogue& catalogue) {
    for (int frame = 0; frame < kFrames; ++frame)
        catalogue.insert(QStringLiteral("runner/Runner%1.svg").arg(frame + 1, 2, 10, QLatin1Char('0')),
                         [frame] { return RunnerFrame(frame); });
}

} // namespace pictures
