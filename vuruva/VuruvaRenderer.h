// The scene's side of the trainer: the graphics context's life (made,
// resized, about to go), the frame's drawing with its heads-up text, and
// the pictures made into textures. This class is the empty case, used until
// the sphere scene fills it: it draws nothing, so the window shows the
// clear colour, and makes no textures.
#pragma once

#include "vuruva/VuruvaTexture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QWidget;

namespace vuruva {

struct VuruvaState;

// The colour every frame starts from: a mid blue.
inline QColor VuruvaClearColour() {
    return QColor(90, 126, 220);
}

class VuruvaRenderer {
public:
    virtual ~VuruvaRenderer();

    // The widget that shows the scene inside the live window; none: the
    // window paints the clear colour itself.
    virtual QWidget* CreateSceneWidget(QWidget* parent);

    // The context is made: fonts, mesh, effect. False ends the run.
    virtual bool OnVuruvaDeviceCreated(VuruvaState& state);
    // The picture size changed (or was first set); the state's Width and
    // Height already hold `backBuffer`. False ends the run.
    virtual bool OnVuruvaDeviceReset(VuruvaState& state, QSize backBuffer);
    virtual void OnVuruvaDeviceLost(VuruvaState& state);
    virtual void OnVuruvaDeviceDestroyed(VuruvaState& state);

    // Draws the frame that the exercise has just moved on, then the
    // heads-up text.
    virtual void OnVuruvaFrameRender(VuruvaState& state);
    virtual void DrawVuruvaHud(VuruvaState& state);
    // Export mode: the frame just drawn, as the video takes it; a null
    // image when nothing is drawn.
    virtual QImage CaptureExportFrame(VuruvaState& state);

    // A texture from a picture file, or from a file's bytes read ahead;
    // none when the picture cannot be read.
    virtual std::unique_ptr<VuruvaTexture> CreateTextureFromFile(const QString& path);
    virtual std::unique_ptr<VuruvaTexture> CreateTextureFromBytes(const QByteArray& bytes);
};

} // namespace vuruva
