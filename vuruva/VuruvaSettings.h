// The trainer's stored settings: the picture size and display mode, the
// extra status line and the picture swap time, under the key
// "Software\Velmora\Rididi3R".
#pragma once

#include "vuruva/PictureSwap.h"

#include <QString>
#include <cstdint>

namespace vuruva {

struct VuruvaSettings {
    std::uint32_t width = 1024;
    std::uint32_t height = 768;
    bool windowed = true;
    bool statusStringVisible = false;
    std::int32_t statusStringX = 0;
    std::int32_t statusStringY = 0;
    QString statusString; // at most 259 characters
    SwapTimeSetting swapTime;
};

// The key the settings live under.
QString VuruvaSettingsKeyPath();

// The settings as stored. Without the key: windowed at 1024 by 768. With
// the key, a missing value takes its default (Windowed: full screen). The
// 32-bit values are read as their four bytes whatever their type; a value
// of another size counts as missing. A status string longer than 259
// characters is left empty.
VuruvaSettings ReadVuruvaSettings();

// Stores the picture size and display mode (creating the key); false when
// it cannot be written.
bool SaveVuruvaSettings(std::uint32_t width, std::uint32_t height, bool windowed);

} // namespace vuruva
