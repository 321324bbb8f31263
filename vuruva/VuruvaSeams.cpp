/*
 * Builds the default object for each part; the returned struct owns them, and its public pointers
 * let a caller replace a single one.
 */
#include "vuruva/VuruvaSeams.h"

namespace vuruva {

VuruvaSeams MakeVuruvaSeams() {
    VuruvaSeams seams;
    seams.renderer = std::make_unique<VuruvaRenderer>();
    seams.sound = std::make_unique<VuruvaSound>();
    seams.exporter = std::make_unique<VuruvaExporter>();
    seams.exportDialog = std::make_unique<VuruvaExportDialog>();
    seams.deviceSettings = std::make_unique<VuruvaDeviceSettings>();
    return seams;
}

} // namespace vuruva
