// The live trainer's window: its client area is the picture size (Width by
// Height) when windowed; full screen it covers the screen and the scene is
// scaled to it. It hands keys, the left button, its closing and its size
// on to the trainer.
#pragma once

#include <QSize>
#include <QWidget>

namespace vuruva {

class VuruvaWindowEvents {
public:
    virtual ~VuruvaWindowEvents() = default;
    virtual void OnVuruvaKeyboard(int key, bool altDown) = 0;
    virtual void OnVuruvaLeftButton() = 0;
    virtual void OnVuruvaWindowClosed() = 0;
    virtual void OnVuruvaClientResized(QSize size) = 0;
};

class VuruvaWindow : public QWidget {
public:
    VuruvaWindow(VuruvaWindowEvents& events, const QString& title);

    // Puts the scene's widget over the whole client area.
    void SetSceneWidget(QWidget* scene);
    // Windowed with the client area `clientSize`, or full screen.
    void ShowInMode(bool windowed, QSize clientSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VuruvaWindowEvents& m_events;
    QWidget* m_scene = nullptr;
};

} // namespace vuruva
