/*
 * Checks the start-up arguments and hands out increasing token numbers from one atomic counter
 * shared with the notification hook. Nothing is acquired for a token, so shutting down and
 * unhooking have nothing to release.
 */
#include "platform/gfx/GdiplusStartup.h"

#include <atomic>

namespace Gdiplus {

namespace {

std::atomic<std::uintptr_t> g_nextToken{1};

Status hook(std::uintptr_t* token) {
    if (!token)
        return InvalidParameter;
    *token = g_nextToken++;
    return Ok;
}

void unhook(std::uintptr_t) {}

} // namespace

Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (!token || !input || input->GdiplusVersion < 1 || input->GdiplusVersion > 3)
        return InvalidParameter;
    if (input->SuppressBackgroundThread && !output)
        return InvalidParameter;
    // An output receives both hooks even when SuppressBackgroundThread is off.
    if (output) {
        output->NotificationHook = hook;
        output->NotificationUnhook = unhook;
    }
    *token = g_nextToken++;
    return Ok;
}

void GdiplusShutdown(std::uintptr_t) {}

} // namespace Gdiplus
