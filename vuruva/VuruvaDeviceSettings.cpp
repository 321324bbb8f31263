/*
 * Supplies the page that does nothing: Toggle leaves the trainer it is given untouched.
 */
#include "vuruva/VuruvaDeviceSettings.h"

namespace vuruva {

VuruvaDeviceSettings::~VuruvaDeviceSettings() = default;

void VuruvaDeviceSettings::Toggle(VuruvaTrainer&) {}

} // namespace vuruva
