/*
 * Draws the icon around the origin and lets the transform place it: the caller's transform is
 * saved, shifted to the centre, turned, and put back at the end. The half goes over the disc. The
 * glow comes last and so tints both.
 */
#include "app/charts/MeridianIcon.h"

using namespace Gdiplus;

namespace {

// The half: the disc's upper half closed by two half circles of half its
// diameter, relative to the centre.
void addYinYangHalf(GraphicsPath& path, float d) {
    path.AddArc(-d / 2.0f, -d / 2.0f, d, d, 180.0f, 180.0f);
    // This half circle bulges into the upper half. The path's default alternate fill mode leaves
    // that doubly enclosed part empty; winding mode would fill it.
    path.AddArc(0.0f, -d / 4.0f, d / 2.0f, d / 2.0f, 180.0f, 180.0f);
    path.AddArc(-d / 2.0f, -d / 4.0f, d / 2.0f, d / 2.0f, 0.0f, 180.0f);
    path.CloseFigure();
}

void fillGlow(Graphics* g, float d, const MeridianIconLook& look) {
    const float r = (d + 10.0f) / 2.0f;
    GraphicsPath circle;
    circle.AddEllipse(-r, -r, 2.0f * r, 2.0f * r);
    if (!look.gradientGlow) {
        SolidBrush brush(look.glow);
        g->FillPath(&brush, &circle);
        return;
    }
    PathGradientBrush brush(&circle);
    brush.SetCenterPoint(PointF(0.0f, 0.0f));
    const Color colours[] = {Color(0, 255, 255, 255), Color(128, 255, 255, 255), look.glow,
                             Color(0, 255, 255, 255), Color(168, 255, 255, 255)};
    // Positions run from the rim (0) to the centre (1). With d = 30 the radius is 20, so the glow
    // colour peaks at radius 17 and has faded out at 15, the disc's edge.
    const REAL positions[] = {0.0f, 0.1f, 0.15f, 0.25f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 5);
    g->FillPath(&brush, &circle);
}

} // namespace

void DrawMeridianIcon(Graphics* g, PointF centre, float d, const MeridianIconLook& look) {
    Matrix saved;
    g->GetTransform(&saved);
    g->TranslateTransform(centre.X, centre.Y);
    g->RotateTransform(65.0f);
    SolidBrush disc(look.disc);
    g->FillEllipse(&disc, -d / 2.0f, -d / 2.0f, d, d);
    GraphicsPath half;
    addYinYangHalf(half, d);
    SolidBrush halfBrush(look.half);
    g->FillPath(&halfBrush, &half);
    fillGlow(g, d, look);
    g->SetTransform(&saved);
}
