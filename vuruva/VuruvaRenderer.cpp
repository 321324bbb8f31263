/*
 * Answers the trainer's calls without drawing: the context steps report success so that the run
 * goes on, while widget, frame image and textures come back empty.
 */
#include "vuruva/VuruvaRenderer.h"

namespace vuruva {

VuruvaRenderer::~VuruvaRenderer() = default;

QWidget* VuruvaRenderer::CreateSceneWidget(QWidget*) {
    return nullptr;
}

bool VuruvaRenderer::OnVuruvaDeviceCreated(VuruvaState&) {
    return true;
}

bool VuruvaRenderer::OnVuruvaDeviceReset(VuruvaState&, QSize) {
    return true;
}

void VuruvaRenderer::OnVuruvaDeviceLost(VuruvaState&) {}

void VuruvaRenderer::OnVuruvaDeviceDestroyed(VuruvaState&) {}

void VuruvaRenderer::OnVuruvaFrameRender(VuruvaState& state) {
    // Called last, and virtual, so a class that overrides just the text is still reached on every
    // frame.
    DrawVuruvaHud(state);
}

void VuruvaRenderer::DrawVuruvaHud(VuruvaState&) {}

QImage VuruvaRenderer::CaptureExportFrame(VuruvaState&) {
    return QImage();
}

// A null texture is a normal result; the exercise stores it like any other.
std::unique_ptr<VuruvaTexture> VuruvaRenderer::CreateTextureFromFile(const QString&) {
    return nullptr;
}

std::unique_ptr<VuruvaTexture> VuruvaRenderer::CreateTextureFromBytes(const QByteArray&) {
    return nullptr;
}

} // namespace vuruva
