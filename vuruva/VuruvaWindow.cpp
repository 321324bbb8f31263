/*
 * Turns Qt's widget events into calls on the VuruvaWindowEvents given at construction, and
 * switches between windowed and full screen. The window makes no decisions about the run itself;
 * the receiver must outlive it, as only a reference is kept.
 */
#include "vuruva/VuruvaWindow.h"

#include "vuruva/VuruvaRenderer.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vuruva {

VuruvaWindow::VuruvaWindow(VuruvaWindowEvents& events, const QString& title) : m_events(events) {
    setWindowTitle(title);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background, so paintEvent has to fill the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VuruvaWindow::SetSceneWidget(QWidget* scene) {
    m_scene = scene;
    if (!scene)
        return;
    // A widget holds one layout, so a scene should be set only once.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scene);
}

void VuruvaWindow::ShowInMode(bool windowed, QSize clientSize) {
    if (!windowed) {
        showFullScreen();
        return;
    }
    // Full screen is left first, so that the size applies to the normal window.
    if (isFullScreen())
        showNormal();
    resize(clientSize);
    show();
}

// Without a scene widget the window shows the colour every frame starts from.
void VuruvaWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), VuruvaClearColour());
}

void VuruvaWindow::keyPressEvent(QKeyEvent* event) {
    m_events.OnVuruvaKeyboard(event->key(), event->modifiers().testFlag(Qt::AltModifier));
}

void VuruvaWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_events.OnVuruvaLeftButton();
}

void VuruvaWindow::closeEvent(QCloseEvent* event) {
    // The window stays open until its owner destroys it after the loop ends.
    event->ignore();
    m_events.OnVuruvaWindowClosed();
}

void VuruvaWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_events.OnVuruvaClientResized(size());
}

} // namespace vuruva
