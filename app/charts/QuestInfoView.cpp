/*
 * Lays out and paints one information panel in a single pass, with all positions derived from the
 * outer rectangle and one inset. The box is painted first because the emblems and the text lie on
 * top of it. The pictures are loaded anew on each call and released before it returns. If either
 * is unavailable, the text still appears in its usual place.
 */
#include "app/charts/QuestInfoView.h"

#include "app/charts/ChartText.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

#include <memory>

using namespace Gdiplus;

namespace {

constexpr float kInset = 10.0f;
constexpr float kCornerRadius = 10.0f;
const Color kBoxFill(200, 0, 112, 166);
const Color kBoxOutline(200, 200, 255, 255);

// Both emblems or neither: one without the other would look like a fault.
void drawEmblems(Graphics* g, float x, float y, float width, float half) {
    std::unique_ptr<Bitmap> elements(LoadPngResource(kElementEmblemPicture));
    std::unique_ptr<Bitmap> doshas(LoadPngResource(kDoshaEmblemPicture));
    if (!elements || !doshas)
        return;
    DrawImageFitted(g, elements.get(), x, y, width, half, FALSE, FALSE, FALSE);
    DrawImageFitted(g, doshas.get(), x, y + half, width, half, FALSE, FALSE, FALSE);
}

} // namespace

void DrawQuestInfoView(Graphics* g, float left, float top, float width, float height, const Color& textColour,
                       double uiScale) {
    // The caller must pass a valid g, and this mode stays set on it afterwards.
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float x0 = left + kInset;
    const float y0 = top + kInset;
    const float w0 = width - 2 * kInset;
    const float h0 = height - 2 * kInset;
    // The inset is taken off twice, outside and inside the box: a height of 300 gives h0 = 280 and
    // two emblems of 130 each.
    const float half = (h0 - 2 * kInset) / 2;
    const float quarter = w0 / 4;

    Pen outline(kBoxOutline, 2.0f);
    SolidBrush fill(kBoxFill);
    DrawRoundRect(g, x0, y0, w0, h0, TRUE, TRUE, TRUE, TRUE, kCornerRadius, &outline, &fill);
    drawEmblems(g, x0 + kInset, y0 + kInset, quarter, half);

    const QString text =
        platform::format::Sprintf(QStringLiteral("%s"), g_languageTable.GetString(IDS_INFO_DOSHAS));
    const Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(9.0 * uiScale), FontStyleRegular,
                    UnitPoint);
    DrawAlignedText(g, text, font,
                    RectF(x0 + quarter + kInset, y0 + kInset, w0 - quarter - kInset, h0 - 2 * kInset),
                    StringAlignmentNear, StringAlignmentNear, textColour);
}
