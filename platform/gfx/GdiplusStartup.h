// Start and stop of the drawing layer, with GDI+'s calls and structures. The
// layer needs no start-up of its own (Qt is ready once the application
// object exists); the calls succeed and the notification hooks do nothing.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

namespace Gdiplus {

using DebugEventProc = void (*)(int level, char* message);
using NotificationHookProc = Status (*)(std::uintptr_t* token);
using NotificationUnhookProc = void (*)(std::uintptr_t token);

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook = nullptr;
    NotificationUnhookProc NotificationUnhook = nullptr;
};

// Hands out a token; with SuppressBackgroundThread the output holds the two
// hooks, as GDI+ gives them.
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(std::uintptr_t token);

} // namespace Gdiplus
