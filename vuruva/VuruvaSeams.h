// The parts of the trainer that the scene, the video export and the device
// settings page provide, gathered so the trainer (and a test) can be handed
// them.
#pragma once

#include "vuruva/VuruvaDeviceSettings.h"
#include "vuruva/VuruvaExportDialog.h"
#include "vuruva/VuruvaExporter.h"
#include "vuruva/VuruvaRenderer.h"
#include "vuruva/VuruvaSound.h"

#include <memory>

namespace vuruva {

struct VuruvaSeams {
    std::unique_ptr<VuruvaRenderer> renderer;
    std::unique_ptr<VuruvaSound> sound;
    std::unique_ptr<VuruvaExporter> exporter;
    std::unique_ptr<VuruvaExportDialog> exportDialog;
    std::unique_ptr<VuruvaDeviceSettings> deviceSettings;
};

// The program's own parts.
VuruvaSeams MakeVuruvaSeams();

} // namespace vuruva
