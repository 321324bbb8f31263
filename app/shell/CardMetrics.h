// The left pane's card geometry, shared by the pane, its card and the view's
// layout. The current card height is g_cardHeight (KVRSDK/StartupGlobals.h);
// start-up raises the expanded height from 300 to 330.
#pragma once

inline float g_fCardHeightExpanded = 300.0f;
inline float g_fCardHeightClosed = 70.0f;
inline float g_fPhotoHeightOpen = 210.0f;
inline float g_fCardMargin = 4.0f;
