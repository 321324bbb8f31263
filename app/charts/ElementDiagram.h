// The element diagrams (five and six elements): twelve values as coloured
// halves of circles standing on a ring (outer halves outside it, inner halves
// clipped to it), arrows of the generating cycle along the ring, a figure of
// the controlling cycle inside it, labels with percentages and a balance bar
// of the inner against the outer halves. A diagram names its circles,
// halves, labels and figure; a look record carries what differs between the
// window and paper.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

// Twelve values as drawn and labelled.
using ElementDisplayValues = std::array<float, 12>;

// A pen with a filled arrow head at its end.
struct ArrowPenLook {
    Gdiplus::Color colour;
    float width;
    float headHeight;
    float headWidth;
    float middleInset;
};

// The pen of the look, with its arrow head.
class ArrowPen {
public:
    explicit ArrowPen(const ArrowPenLook& look);
    Gdiplus::Pen* pen() { return &m_pen; }

private:
    Gdiplus::AdjustableArrowCap m_cap;
    Gdiplus::Pen m_pen;
};

struct ElementDiagramLook {
    Gdiplus::Color outline; // of every half
    float outlineWidth;
    std::array<Gdiplus::Color, 3> ringInterior; // top, middle and bottom of the area
    Gdiplus::Color ringOutline;
    float ringOutlineWidth;
    float ringLineWidth; // the thin black line under the generating arrows
    ArrowPenLook generating;
    ArrowPenLook marker;
    bool markerEndsAtBottom;   // else 2 units short of the gradient's bottom
    bool gradientShrunk;       // the gradient filled one unit short on the right and bottom
    float bandTop;             // of the balance band, as a share of the height
    float sideLabelTop;        // of the labels marked as side labels, as a share of the box height
    bool uniformElementFormat; // "%s %d%%" for every element label
    bool halfLabelShadow;      // half labels over a white copy moved by one unit
    float fontSize;
    Gdiplus::Unit fontUnit;
    Gdiplus::Color halfLabelText;
    Gdiplus::Color darkHalfLabelText; // half labels marked as on a dark fill
    Gdiplus::Color elementText;       // element labels, the bar's texts
};

// A rectangle as shares of a circle box: x, y, width, height.
struct BoxShare {
    float x, y, w, h;
};
// A half: its value, its circle, and the pie it is (sweep 0: a full circle).
struct ElementHalf {
    int value;
    int circle;
    float start;
    float sweep;
};
struct ElementHalfLabel {
    UINT text;
    int value;
    int circle;
    BoxShare box;
    bool dark; // drawn in the look's dark-fill colour
};
enum class ElementLabelFormat { Space, Tab, Break };
struct ElementLabel {
    UINT text;
    ElementLabelFormat format;
    int a, b;
    int circle;
    BoxShare box;
    bool side; // its top comes from the look
};

struct ElementDiagram {
    float d = 0; // the nominal circle size
    std::vector<Gdiplus::RectF> circles;
    std::vector<Gdiplus::Color> fills; // per circle
    Gdiplus::RectF ring;
    std::span<const ElementHalf> outerHalves;
    std::span<const ElementHalf> innerHalves;
    std::span<const ElementHalfLabel> halfLabels;
    std::span<const ElementLabel> elementLabels;
    std::array<int, 6> innerValues;
    std::array<int, 6> outerValues;
    std::span<const float> arrowAngles; // degrees, clockwise from the right
    bool elementSums = false;           // element labels show the pair's sum, else its mean
    UINT barCaption = 0;                // a text above the bar, none for 0
    // The controlling cycle's figure inside the ring.
    std::function<void(Gdiplus::Graphics*, const Gdiplus::RectF& ring)> figure;
};

// The nominal size and the centre of a diagram in the area.
struct ElementFrame {
    float d, cx, cy;
};
ElementFrame ElementFrameOf(const Gdiplus::RectF& area);

// How far a half's box grows on every side, as a share of the nominal size.
float ElementHalfInflation(float display);
// The marker's place on the balance bar, 0 (left end) to 100 (right end);
// 0 / 0 gives the middle.
float ElementBalanceMarker(float innerSum, float outerSum);
float ElementBalanceMarker(const ElementDiagram& diagram, const ElementDisplayValues& values);
// The percentage an element label shows: the truncated sum or mean of its
// two halves.
int ElementLabelPercent(const ElementDiagram& diagram, const ElementDisplayValues& values,
                        const ElementLabel& label);
Gdiplus::RectF ElementGradientRect(const Gdiplus::RectF& area, const ElementDiagramLook& look);
float ElementMarkerX(const Gdiplus::RectF& gradient, float marker);

// The rounded translucent panel of the charts' explanatory views, 10 pixels
// inside the plot; answers the panel.
Gdiplus::RectF DrawElementInfoPanel(Gdiplus::Graphics* g, const CRect& plot);

// Draws the diagram; the caller sets smoothing, page unit and any outer clip.
// The clip is reset on return.
void DrawElementDiagram(Gdiplus::Graphics* g, const Gdiplus::RectF& area, const ElementDiagram& diagram,
                        const ElementDisplayValues& values, const ElementDiagramLook& look);
