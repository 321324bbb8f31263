// The information view of the questionnaire charts: a rounded box with the
// five-element and three-dosha emblems down its left quarter and the doshas'
// explanation beside them.
#pragma once

#include "platform/gfx/Gdiplus.h"

// Picture ids of the two emblems.
constexpr unsigned kElementEmblemPicture = 662;
constexpr unsigned kDoshaEmblemPicture = 661;

void DrawQuestInfoView(Gdiplus::Graphics* g, float left, float top, float width, float height,
                       const Gdiplus::Color& textColour, double uiScale);
