/*
 * Checks that startup with the background thread suppressed hands out a token and a pair of hooks,
 * whose own token goes back before shutdown, and that it then refuses a null output.
 */
#include "platform/gfx/GdiplusStartup.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

TEST(GdiplusStartupTest, HandsOutTokensAndHooks) {
    GdiplusStartupInput input;
    input.SuppressBackgroundThread = TRUE;
    GdiplusStartupOutput output;
    std::uintptr_t token = 0;
    ASSERT_EQ(GdiplusStartup(&token, &input, &output), Ok);
    EXPECT_NE(token, 0u);
    ASSERT_NE(output.NotificationHook, nullptr);
    std::uintptr_t hookToken = 0;
    EXPECT_EQ(output.NotificationHook(&hookToken), Ok);
    output.NotificationUnhook(hookToken);
    GdiplusShutdown(token);
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), InvalidParameter);
}
