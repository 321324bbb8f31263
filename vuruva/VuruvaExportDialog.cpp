/*
 * Meets the dialog's interface without a window; the cancel callback is dropped uncalled.
 */
#include "vuruva/VuruvaExportDialog.h"

namespace vuruva {

VuruvaExportDialog::~VuruvaExportDialog() = default;

void VuruvaExportDialog::Create(VuruvaState&, std::function<void()>) {}

void VuruvaExportDialog::Destroy() {}

} // namespace vuruva
