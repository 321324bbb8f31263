/*
 * Goes through the export's steps without a file: opening passes from AllocExportBuffers to
 * OpenExportAvi, closing passes on to CopyExportAudio, and the steps with a result report success.
 */
#include "vuruva/VuruvaExporter.h"

#include "vuruva/VuruvaState.h"

namespace vuruva {

VuruvaExporter::~VuruvaExporter() = default;

bool VuruvaExporter::AllocExportBuffers(VuruvaState& state) {
    return OpenExportAvi(state);
}

bool VuruvaExporter::OpenExportAvi(VuruvaState& state) {
    // ExerciseProgress divides by this length; at 0 it would report 100 percent from the first
    // frame.
    state.exercise.length = ExerciseLength(state.phases);
    return true;
}

bool VuruvaExporter::WriteExportFrame(VuruvaState&, const QImage&) {
    return true;
}

void VuruvaExporter::CloseExportAvi(VuruvaState& state) {
    CopyExportAudio(state);
}

void VuruvaExporter::CopyExportAudio(VuruvaState&) {}

int VuruvaExporter::FinishExport(VuruvaState&) {
    return 0;
}

} // namespace vuruva
