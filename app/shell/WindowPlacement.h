// Where the main frame opens: maximised on a screen narrower than 768
// pixels, else at the stored rectangle when all four values are non-zero and
// fit the screen (compared unsigned, so a negative stored coordinate fails),
// else 1024 × 768 centred.
#pragma once

#include "platform/win/WinTypes.h"

struct StoredWindowRect {
    DWORD x = 0, y = 0, cx = 0, cy = 0;
};

struct WindowPlacement {
    enum Kind { kMaximised, kStored, kCentred };
    Kind kind = kCentred;
    CRect rect; // for kStored: x, y, x + cx, y + cy
};

WindowPlacement ChooseWindowPlacement(int screenWidth, int screenHeight, const StoredWindowRect& stored);
// The four values from the product's section of the registry (0 when missing).
StoredWindowRect ReadStoredWindowRect();
